// The depth of a caster as the sun sees it.

#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 4) in mat4x3 toWorld;

uniform mat4 worldToClip;

void main() { gl_Position = worldToClip * vec4(toWorld * vec4(position, 1.0), 1.0); }
#endif

#ifdef FRAGMENT
void main() {}
#endif

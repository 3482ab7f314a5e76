// Multiplied into the picture: darkens its corners towards violet.

VARYING vec2 fromCenter;

#ifdef VERTEX
void main() {
    fromCenter = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    gl_Position = vec4(fromCenter, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 pixel;

const vec3 kCorner = vec3(0.62, 0.6, 0.76);

void main() { pixel = vec4(mix(vec3(1.0), kCorner, smoothstep(0.3, 2.0, dot(fromCenter, fromCenter))), 1.0); }
#endif

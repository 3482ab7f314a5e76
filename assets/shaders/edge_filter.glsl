// Copies the picture, and blends each pixel on an edge with those beside it along that edge. It takes no filtered
// samples, which are dear without a GPU.

#ifdef VERTEX
void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0, 0.0, 1.0); }
#endif

#ifdef FRAGMENT
uniform sampler2D picture;
uniform vec2 pixelSize;
out vec4 pixel;

vec3 At(vec2 offset) { return texture(picture, (gl_FragCoord.xy + offset) * pixelSize).rgb; }

float Contrast(vec3 a, vec3 b) { return dot(abs(a - b), vec3(0.3, 0.5, 0.2)); }

void main() {
    vec3 center = At(vec2(0.0));
    vec3 left = At(vec2(-1.0, 0.0)), right = At(vec2(1.0, 0.0)), below = At(vec2(0.0, -1.0)), above = At(vec2(0.0, 1.0));

    // An upright edge changes from left to right, and a level one from bottom to top. A step in either has both.
    float upright = Contrast(left, right), level = Contrast(below, above);
    float levelShare = (level + 1e-4) / (upright + level + 2e-4);
    vec2 along = level > upright ? vec2(2.0, 0.0) : vec2(0.0, 2.0);
    vec3 near = mix(below + above, left + right, levelShare) * 0.5;
    vec3 far = (At(along) + At(-along)) * 0.5;

    float straightness = abs(levelShare * 2.0 - 1.0);
    vec3 blended = mix(mix(center, near, 0.62), far, 0.3 * straightness);
    pixel = vec4(mix(center, blended, clamp((upright + level) * 30.0, 0.0, 1.0)), 1.0);
}
#endif

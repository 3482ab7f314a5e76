// The rectangles of the user interface. Textures and tints have premultiplied alpha.

VARYING vec2 vUv;
VARYING vec4 vTint;

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;  // Pixels from the bottom-left corner.
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec2 uScreenSize;

void main() {
    vUv = aUv;
    vTint = aTint;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D uTexture;
out vec4 fragColor;

void main() { fragColor = texture(uTexture, vUv) * vTint; }
#endif

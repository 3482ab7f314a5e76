// Every surface of the world, and with SKY the sky that they fade into. Light is worked out at the vertices, so that a
// pixel costs little even without a GPU.

layout(std140) uniform Scene {
    mat4 worldToClip;
    mat4 worldToShadow;
    vec4 eye;
    vec4 toSun;
    vec4 sunLight;
    vec4 ambientAbove;
    vec4 ambientBelow;
    vec4 horizon;
    vec4 zenith;
    vec4 sea;
    vec4 skyRise;  // From a pixel's x, y and 1 to its height in the sky's gradient.
    vec4 seaNearness;  // From the same to 1 over the depth of the sea there; not positive where there is none.
    vec4 fades;    // From depth to fog (factor, offset), and to the fading of shadows (factor, offset).
    vec4 shadow;   // Strength, a texel's width in the world, a texel's width in the map.
    vec4 screen;   // A pixel's width and height, the near and the far clip.
};

#ifdef FRAGMENT
out vec4 pixel;
#endif

vec3 SkyColor(vec2 place) {
    float rise = clamp(dot(skyRise.xy, place) + skyRise.z, 0.0, 1.0);
    return mix(horizon.rgb, zenith.rgb, rise * rise * (3.0 - 2.0 * rise));
}

float Haze(float fog) {
    fog = clamp(fog, 0.0, 1.0);
    return fog * (2.0 - fog);
}

#ifdef SKY

#ifdef VERTEX
void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0, 1.0, 1.0); }
#else
void main() {
    float nearness = dot(seaNearness.xy, gl_FragCoord.xy) + seaNearness.z;
    float haze = nearness > 0.0 ? Haze(fades.x / nearness + fades.y) : 1.0;
    pixel = vec4(mix(sea.rgb, SkyColor(gl_FragCoord.xy), haze), 1.0);
}
#endif

#else

VARYING vec4 sunlit;  // With the surface's alpha.
#ifdef PIXEL_FOG
VARYING float pixelFog;
#endif
#ifdef SHADOWED
VARYING vec3 sunsShare;
VARYING vec4 inShadowMap;  // With the fading of shadows.
#endif
#ifdef TEXTURED
VARYING vec2 inPattern;
#endif

#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in mat4x3 toWorld;
layout(location = 8) in vec4 instanceColor;

uniform vec4 tint;
uniform vec4 finish;   // Lit, gloss, double-sided, fogged.
uniform vec4 mapping;  // Tiling and offset.

const float kWrap = 0.2;  // How far the sun's light reaches round to the far side.

void main() {
    vec3 world = toWorld * vec4(position, 1.0);
    gl_Position = worldToClip * vec4(world, 1.0);
    float depth = gl_Position.w;

    mat3 axes = mat3(toWorld);
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vec3 facing = normalize(axes * (normal / (squaredScale + 1e-12)) + 1e-12);
    vec3 toEye = normalize(eye.xyz - world);
    if (finish.z * dot(facing, toEye) < 0.0) facing = -facing;

    float sunward = clamp((dot(facing, toSun.xyz) + kWrap) / (1.0 + kWrap), 0.0, 1.0);
    float highlight = max(dot(facing, normalize(toSun.xyz + toEye)), 0.0);
    for (int i = 0; i < 4; ++i) highlight *= highlight;
    float rim = 1.0 - abs(dot(facing, toEye));
    rim *= rim * rim;
    float gloss = finish.y * (1.0 - pow(max(facing.y, 1e-3), 8.0));  // Level ground would bleach.

    vec4 color = vertexColor * instanceColor * tint;
    vec3 ambient = mix(vec3(1.0), mix(ambientBelow.rgb, ambientAbove.rgb, facing.y * 0.5 + 0.5), finish.x);
    vec3 fromSky = color.rgb * ambient + horizon.rgb * (rim * gloss * 0.6);
    vec3 fromSun = sunLight.rgb * sunward * (color.rgb * finish.x + highlight * gloss * 2.0);

    float fog = (depth * fades.x + fades.y) * finish.w;
#ifdef PIXEL_FOG
    pixelFog = fog;
#else
    vec2 place = (gl_Position.xy / max(depth, screen.z) * 0.5 + 0.5) / screen.xy;
    fromSky = mix(fromSky, SkyColor(place), Haze(fog));
    fromSun *= 1.0 - Haze(fog);
#endif
    sunlit = vec4(fromSky + fromSun, color.a);

#ifdef SHADOWED
    sunsShare = fromSun * shadow.x;
    inShadowMap.xyz = (worldToShadow * vec4(world + facing * shadow.y, 1.0)).xyz;
    inShadowMap.w = depth * fades.z + fades.w;
#endif
#ifdef TEXTURED
    inPattern = uv * mapping.xy + mapping.zw;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D pattern;
uniform highp sampler2DShadow shadowMap;
uniform highp sampler2D depthTexture;
uniform sampler2D opaqueTexture;
uniform vec2 seeThrough;  // The soft edge's width, and the refraction.

#ifdef SHADOWED
float Light(float x, float y) { return texture(shadowMap, inShadowMap.xyz + vec3(x, y, 0.0) * shadow.z); }
#endif

float Distance(float depth) { return screen.z * screen.w / mix(screen.w, screen.z, depth); }

void main() {
    vec4 color = vec4(sunlit.rgb, 1.0);
#ifdef SHADOWED
#ifdef SOFT_SHADOW
    float light = (Light(-0.5, -0.6) + Light(0.6, -0.5) + Light(0.5, 0.6) + Light(-0.6, 0.5)) * 0.25;
#else
    float light = Light(0.0, 0.0);
#endif
    color.rgb -= sunsShare * ((1.0 - light) * clamp(1.0 - inShadowMap.w, 0.0, 1.0));
#endif
#ifdef TEXTURED
    color *= texture(pattern, inPattern);
#endif
#ifdef PIXEL_FOG
    color.rgb = mix(color.rgb, SkyColor(gl_FragCoord.xy) * color.a, Haze(pixelFog));
#endif

#ifdef TRANSLUCENT
    color = min(color, color.a) * clamp(sunlit.a, 0.0, 1.0);
    vec2 onScreen = gl_FragCoord.xy * screen.xy;
#ifdef SOFT_EDGE
    float gap = Distance(texture(depthTexture, onScreen).r) - Distance(gl_FragCoord.z);
    color *= clamp(gap / seeThrough.x, 0.0, 1.0);
#endif
#ifdef REFRACTION
    vec2 ripple = sin(onScreen.yx * 60.0 + color.g * 12.0) * seeThrough.y * color.a;
    color = vec4(color.rgb + texture(opaqueTexture, onScreen + ripple).rgb * (1.0 - color.a), 1.0);
#endif
    pixel = color;
#else
    pixel = vec4(color.rgb, 1.0);
#endif
}
#endif

#endif

#pragma once

// GLSL sources of the OpenGL back end. Kept simple: software rasterisers
// must hold 60 frames a second with thousands of instances.
namespace GLShaders
{
/// Lit, instanced meshes: one world matrix per instance (attributes 3..6).
/// Lighting is per vertex (one directional light, no highlights: the same
/// result as per pixel on flat faces, and far cheaper for software GL); the
/// shadow-map lookup and the choice between sunlight and a room's own lamps
/// are per pixel, and so are the cones of the spot lights (uSpotCount is 0 in
/// most frames, which costs nothing). Compiled in four variants, with TEXTURED and / or SHADOWED
/// defined after the version line.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
uniform int uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vAmbient;
out vec3 vDirect;
out vec3 vWorld;
out vec3 vNormal;
out float vLampFacing;
#ifdef TEXTURED
uniform float uTextureScale;
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uShadowViewProj;
out vec3 vShadow;
#endif
void main()
{
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 m = mat3(iModel);
    // Inverse-transpose of a rotation × scale matrix, without the inverse.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / s2));
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vAmbient = uUnlit != 0 ? vec3(1.0) : mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vDirect = uUnlit != 0 ? vec3(0.0) : uLightColor * diffuse;
    // Ceiling lamps: full on floors and tops, some on walls, little on undersides.
    vLampFacing = n.y >= 0.0 ? mix(0.45, 1.0, n.y) : mix(0.45, 0.15, -n.y);
    vWorld = world.xyz;
    vNormal = n;
#ifdef TEXTURED
    vUv = aUv * uTextureScale;
#endif
#ifdef SHADOWED
    vec4 s = uShadowViewProj * world;
    vShadow = s.xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vAmbient;
in vec3 vDirect;
in vec3 vWorld;
in vec3 vNormal;
in float vLampFacing;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uRoomCount;
uniform vec3 uRoomMin[4];
uniform vec3 uRoomMax[4];
uniform vec3 uRoomLamp[4];
uniform vec3 uRoomAmbient[4];
uniform int uSpotCount;
uniform vec3 uSpotPosition[8];
uniform vec3 uSpotDirection[8];
uniform vec3 uSpotColor[8];
uniform vec3 uSpotShape[8];  // range, cosine of the outer and of the inner half-angle
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 base = vec4(texture(uTexture, vUv).rgb, uColor.a);
#else
    vec4 base = uColor;
#endif
    // Inside a room (its faces count, so the inner sides of its walls do) the
    // sun does not reach: the room's lamps and ambient light it.
    int room = -1;
    for (int i = 0; i < uRoomCount; ++i)
        if (room < 0 && all(greaterThanEqual(vWorld, uRoomMin[i] - 0.02)) && all(lessThanEqual(vWorld, uRoomMax[i] + 0.02)))
            room = i;
    vec3 light;
    if (uUnlit != 0) light = vec3(1.0);
    else if (room >= 0) light = uRoomAmbient[room] + uRoomLamp[room] * vLampFacing;
    else
    {
#ifdef SHADOWED
        // Two filtered lookups across the point: soft, even edges.
        float z = min(vShadow.z - 0.0015, 1.0);
        float d = uShadowTexel * 0.75;
        float lit = 0.5 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-d, -d), z)) +
                           texture(uShadowMap, vec3(vShadow.xy + vec2(d, d), z)));
        light = vAmbient + vDirect * lit;
#else
        light = vAmbient + vDirect;
#endif
    }
    // Spot lights: fading with distance to their range and across the cone's edge.
    if (uUnlit == 0 && uSpotCount > 0)
    {
        vec3 n = normalize(vNormal);
        for (int i = 0; i < uSpotCount; ++i)
        {
            vec3 to = vWorld - uSpotPosition[i];
            float d = length(to);
            vec3 l = to / max(d, 1e-4);
            float fade = clamp(1.0 - d / uSpotShape[i].x, 0.0, 1.0);
            float edge = smoothstep(uSpotShape[i].y, max(uSpotShape[i].z, uSpotShape[i].y + 1e-4), dot(l, uSpotDirection[i]));
            light += uSpotColor[i] * (fade * fade * edge * max(dot(n, -l), 0.0));
        }
    }
    fragColor = vec4(base.rgb * light + uEmission, base.a);
}
)";

/// Shadow casters: depth only, seen from the light.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uShadowViewProj;
void main() { gl_Position = uShadowViewProj * iModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

/// Outlines: the mesh pushed outwards on screen from the object's centre by a width in pixels.
inline constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uCenter;
uniform vec2 uPixelToNdc;
uniform float uWidth;
void main()
{
    vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
    vec4 centre = uViewProj * vec4(uCenter, 1.0);
    vec2 d = clip.xy / clip.w - centre.xy / max(centre.w, 1e-4);
    d /= uPixelToNdc;  // in pixels
    float len = length(d);
    vec2 dir = len > 1e-5 ? d / len : vec2(0.0);
    clip.xy += dir * uWidth * uPixelToNdc * clip.w;
    gl_Position = clip;
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

/// Camera-facing particles: a unit quad per instance (position + size, colour).
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main()
{
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

/// Trail ribbons: world positions with a colour each.
inline constexpr const char* kTrailVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main()
{
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kTrailFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
}

// The CRT picture on the back buffer, one pass over the whole screen.
//   s0 the image (persistence and the new frame), s1 its glow (wide blur), s2 the bezel
//   texture coordinate 0: the position on the screen, 0..1 both ways
//   texture coordinate 1: the screen size W, H in pixels
//   texture coordinate 2: the region size rw, rh in pixels (the top-left of s0 and s1)
//   texture coordinate 3: x = the phase t
// The region is fitted into the screen by a uniform scale, centred; s below is the flat
// position over that fit, u the curved one. Reads of s0 and s1 map a position p to
// (1.025 p.x - 0.0125, 0.92 p.y + 0.04) scaled by the region's share of the texture.
ps_3_0
dcl_texcoord0 v0
dcl_texcoord1 v1
dcl_texcoord2 v2
dcl_texcoord3 v3
def c0, 0.5, 2.2, 0.2, 0.25
def c1, 0.92, 0.04, 0.4, 1
def c2, 0.159154943, 0.5, 6.283185307, 3.141592654
def c3, 1.273239545, -0.405284735, 0.225, 0
def c4, 13, 19, 23, 0
def c5, 0.1, 0.23, 0.11, 0
def c6, 0, 0, 0.3, 1.5
def c7, 0.0012, 0.25, 0.96, 0.023
def c8, 1.025, 0.92, -0.0125, 0.04
def c9, 0.0009, 0.0199, 0.0179, -0.0015
def c10, 0.019, 1.25, 0.02, 2.2
def c11, 0.299, 0.587, 0.114, 0.85
def c12, 0.15, 0.85, 0.00245, 0
def c13, 15, 10, 15, 10
def c14, 0.9, 1.37, 0.5, 1.5
def c15, 0.142857, 0.285714, 1.681907327, 0.222222
def c16, 15, 10, 0, 2
def c17, 0.7, 1.63, 6, 30
def c18, 0.666667, 2.237463327, 0, 0
def c19, 0.0121, -0.00295, 0.00685, 0
def c20, 0.00655, 0.01645, 0, 0
def c21, 1.875, 0.9375, 0.10515, 0.06195
def c22, 0.1329, 0.95, 1.05, 0
def c23, 1.3, 0.75, 1.25, 10
def c24, 16, 0.1, 1.3, 0
def c25, 0.35, 0.18, 0.9, 0.333333333
def c26, 0.23, 1.5, 0.004, 6.2
def c27, 0.5, 1.7, 0.06, 0
def c28, 12.9898, 78.233, 43758.547, 0.015
def c29, 91.2228, 182.4456, 273.6684, 1.5
def c30, 0.962, 0.964, 0.019, 0.013
def c31, 512, 0.2, 0.8, 1.4
dcl_2d s0
dcl_2d s1
dcl_2d s2

// r0.xy = pixel (px, py); r2.xy = s, the flat position over the fitted region
mul r0.xy, v0, v1
rcp r1.x, v2.x
rcp r1.y, v2.y
mul r1.xy, r1, v1
min r1.z, r1.x, r1.y
mul r1.xy, v2, r1.z
sub r1.zw, v1.xyxy, r1.xyxy
mul r1.zw, r1, c0.x
sub r2.xy, r0, r1.zwzw
rcp r1.x, r1.x
rcp r1.y, r1.y
mul r2.xy, r2, r1

// Curvature: q = (s - 0.5) x 2.2, bent, placed; u = c + 0.4 (s - c) in r3.xy
sub r3.xy, r2, c0.x
mul r3.xy, r3, c0.y
mul r7.x, r3.y, c0.z
mad r7.x, r7.x, r7.x, c1.w
mul r7.x, r7.x, r3.x
mul r7.y, r7.x, c0.w
mad r7.y, r7.y, r7.y, c1.w
mul r7.y, r7.y, r3.y
mad r7.xy, r7, c0.x, c0.x
mad r7.xy, r7, c1.x, c1.y
sub r3.xy, r2, r7
mad r3.xy, r3, c1.z, r7

// Horizontal jitter dx in r5.x; r4 = t
mov r4, v3.x
mul r8, r3.y, c4
mad r8, r4, c5, r8
add r8.xyz, r8, c6
mul r8.w, r0.y, c6.w
// r9 = sin(r8), four at once: reduced to -pi..pi, a parabola, one correction
mad r10, r8, c2.x, c2.y
frc r10, r10
mad r10, r10, c2.z, -c2.w
mul r11, r10_abs, r10
mul r11, r11, c3.y
mad r10, r10, c3.x, r11
mul r11, r10_abs, r10
sub r11, r11, r10
mad r9, r11, c3.z, r10
mul r5.x, r9.x, r9.y
mul r5.x, r5.x, r9.z
mul r5.x, r5.x, c7.x
rcp r10.x, v1.x
mul r10.x, r10.x, c7.y
mad r5.x, r10.x, r9.w, r5.x

// The read mapping: r6.xy scale, r6.zw offset (the region's share R = (rw / W, rh / H))
rcp r10.x, v1.x
rcp r10.y, v1.y
mul r10.xy, r10, v2
mul r6.xy, r10, c8
mul r6.zw, r10.xyxy, c8

// Image: one channel from each of three reads; r12.xy = 0.96 u, r12.z = x0
mul r12.xy, r3, c7.z
add r12.z, r12.x, c7.w
add r12.z, r12.z, r5.x
add r13.x, r12.z, c9.x
add r13.y, r12.y, c9.y
mov r13.z, r12.z
add r13.w, r12.y, c9.z
mad r13, r13, r6.xyxy, r6.zwzw
texld r14, r13, s0
mov r15.xy, r13.zwzw
texld r15, r15, s0
add r16.x, r12.z, c9.w
add r16.y, r12.y, c10.x
mad r16.xy, r16, r6, r6.zwzw
texld r16, r16, s0
mov r17.x, r14.x
mov r17.y, r15.y
mov r17.z, r16.z
pow r18.x, r17.x, c10.w
pow r18.y, r17.y, c10.w
pow r18.z, r17.z, c10.w
mad r18.xyz, r18, c10.y, c10.z
// w = 0.85 L^2 + 0.15 in r19.x
dp3_sat r19.x, r18, c11
mul r19.x, r19.x, r19.x
mad r19.x, r19.x, c11.w, c12.x

// Wobbles of the ghosts: r20 = red x, red y, green x, green y; r21 = blue x, blue y, the scan
// lines, the roll
mul r8, r3.y, c13
mad r8, r4, c14, r8
add r8, r8, c15
// r20 = sin(r8), four at once: reduced to -pi..pi, a parabola, one correction
mad r10, r8, c2.x, c2.y
frc r10, r10
mad r10, r10, c2.z, -c2.w
mul r11, r10_abs, r10
mul r11, r11, c3.y
mad r10, r10, c3.x, r11
mul r11, r10_abs, r10
sub r11, r11, r10
mad r20, r11, c3.z, r10
mul r8, r3.y, c16
mul r10.x, r3.y, v1.y
mul r8.z, r10.x, c26.y
mad r8, r4, c17, r8
add r8, r8, c18
// r21 = sin(r8), four at once: reduced to -pi..pi, a parabola, one correction
mad r10, r8, c2.x, c2.y
frc r10, r10
mad r10, r10, c2.z, -c2.w
mul r11, r10_abs, r10
mul r11, r11, c3.y
mad r10, r10, c3.x, r11
mul r11, r10_abs, r10
sub r11, r11, r10
mad r21, r11, c3.z, r10

// Ghosts from the glow: base (0.96 u.x + 0.85 dx, 0.96 u.y) in r22.xy
mad r22.x, r5.x, c12.y, r12.x
mov r22.y, r12.y
// red
mad r23.xy, r20, c12.z, r22
add r23.xy, r23, c19
mad r23.xy, r23, r6, r6.zwzw
texld r23, r23, s1
pow r24.x, r23.x, c10.w
pow r24.y, r23.y, c10.w
pow r24.z, r23.z, c10.w
mul_sat r24.xyz, r24, c21.xyyy
mul r24.xyz, r24, r24
mul r24.xyz, r24, r19.x
mad r18.xyz, r24, c21.z, r18
// green
mad r23.xy, r20.zwzw, c12.z, r22
add r23.xy, r23, c19.zwzw
mad r23.xy, r23, r6, r6.zwzw
texld r23, r23, s1
pow r24.x, r23.x, c10.w
pow r24.y, r23.y, c10.w
pow r24.z, r23.z, c10.w
mul_sat r24.xyz, r24, c21.yxyy
mul r24.xyz, r24, r24
mul r24.xyz, r24, r19.x
mad r18.xyz, r24, c21.w, r18
// blue
mad r23.xy, r21, c12.z, r22
add r23.xy, r23, c20
mad r23.xy, r23, r6, r6.zwzw
texld r23, r23, s1
pow r24.x, r23.x, c10.w
pow r24.y, r23.y, c10.w
pow r24.z, r23.z, c10.w
mul_sat r24.xyz, r24, c21.yyxy
mul r24.xyz, r24, r24
mul r24.xyz, r24, r19.x
mad r18.xyz, r24, c22.x, r18

// Colour curve: tinted, then 1.3 c + 0.75 c^2 + 1.25 c^5, at most 10
mul r18.xyz, r18, c22.yzyy
mul r25.xyz, r18, r18
mul r26.xyz, r25, r25
mul r26.xyz, r26, r18
mul r26.xyz, r26, c23.z
mad r26.xyz, r25, c23.y, r26
mad r18.xyz, r18, c23.x, r26
min r18.xyz, r18, c23.w

// Vignette: 1.3 sqrt(16 u.x u.y (1 - u.x) (1 - u.y) + 0.1); r25.xy = u (1 - u)
sub r25.xy, c1.w, r3
mul r25.xy, r25, r3
mul r25.z, r25.x, r25.y
mad r25.z, r25.z, c24.x, c24.y
rsq r25.w, r25.z
rcp r25.w, r25.w
mul r25.w, r25.w, c24.z
mul r18.xyz, r18, r25.w

// Scan lines: (0.35 + 0.18 sin(1.5 u.y H + 6 t))^0.9
mad r26.x, r21.z, c25.y, c25.x
pow r26.x, r26.x, c25.z
mul r18.xyz, r18, r26.x

// Column mask: 1 - 0.23 min(1, 1.5 frac(px / 3)), then 0.004 less
mul r26.x, r0.x, c25.w
frc r26.x, r26.x
mul r26.x, r26.x, c26.y
min r26.x, r26.x, c1.w
mad r26.x, r26.x, -c26.x, c1.w
mul r18.xyz, r18, r26.x
sub r18.xyz, r18, c26.z

// Tone curve: x (6.2 x + 0.5) / (x (6.2 x + 1.7) + 0.06) of x = max(c, 0)
max r18.xyz, r18, c3.w
mad r26.xyz, r18, c26.w, c27.x
mul r26.xyz, r26, r18
mad r27.xyz, r18, c26.w, c27.y
mad r27.xyz, r27, r18, c27.z
rcp r28.x, r27.x
rcp r28.y, r27.y
rcp r28.z, r27.z
mul r18.xyz, r26, r28

// Grain: 0.015 h^1.5 less, h = frac(sin(12.9898 a + 78.233 b) x 43758.547) at
// (a, b) = (floor(u.x W / 2) / W, floor(u.y H / 2) / H) + (k t, k t), k = 1, 2, 3
mul r26.xy, r3, v1
mul r26.xy, r26, c0.x
frc r27.xy, r26
sub r26.xy, r26, r27
rcp r27.x, v1.x
rcp r27.y, v1.y
mul r26.xy, r26, r27
mul r26.x, r26.x, c28.x
mad r26.x, r26.y, c28.y, r26.x
mad r8.xyz, r4, c29, r26.x
mov r8.w, c3.w
// r9 = sin(r8), four at once: reduced to -pi..pi, a parabola, one correction
mad r10, r8, c2.x, c2.y
frc r10, r10
mad r10, r10, c2.z, -c2.w
mul r11, r10_abs, r10
mul r11, r11, c3.y
mad r10, r10, c3.x, r11
mul r11, r10_abs, r10
sub r11, r11, r10
mad r9, r11, c3.z, r10
mul r9.xyz, r9, c28.z
frc r9.xyz, r9
pow r10.x, r9.x, c29.w
pow r10.y, r9.y, c29.w
pow r10.z, r9.z, c29.w
mad r18.xyz, r10, -c28.w, r18

// Roll: 1 - 0.004 (0.5 + 0.5 sin(2 u.y + 30 t))
mad r26.x, r21.w, c0.x, c0.x
mad r26.x, r26.x, -c26.z, c1.w
mul r18.xyz, r18, r26.x

// Black outside the curved screen, nothing negative
cmp r26.xy, r25, c1.w, c3.w
mul r26.x, r26.x, r26.y
mul r18.xyz, r18, r26.x
max r18.xyz, r18, c3.w

// Bezel: (0.25 + 0.5 rgb)^1.4 lit by 512 s.x s.y (1 - s.x) (1 - s.y) in 0.2..0.8, mixed in
// by its alpha squared
mad r26.xy, r2, c30, c30.zwzw
texld r27, r26, s2
mad r28.xyz, r27, c0.x, c0.w
pow r29.x, r28.x, c31.w
pow r29.y, r28.y, c31.w
pow r29.z, r28.z, c31.w
sub r30.xy, c1.w, r2
mul r30.xy, r30, r2
mul r30.x, r30.x, r30.y
mul r30.x, r30.x, c31.x
max r30.x, r30.x, c31.y
min r30.x, r30.x, c31.z
mul r29.xyz, r29, r30.x
mul r31.x, r27.w, r27.w
lrp r18.xyz, r31.x, r29, r18
mov r18.w, c1.w
mov oC0, r18

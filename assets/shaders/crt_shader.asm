// The final picture of the cathode-ray screen, drawn over the whole back buffer.
//   s0 the persistent picture, s1 its wide blur (the glow), s2 the bezel (A8R8G8B8)
//   texture coordinate 0: position on the screen, 0..1 both ways
//   texture coordinate 1: the canvas's extent in s0 and s1 (356 / width, 200 / height)
//   texture coordinate 2: x = time in seconds x 1.5
//   texture coordinate 3: position in pixels (seeds the noise)
// The curve is the same one the pointer mapping applies, so a click lands where it is seen.
ps_3_0
dcl_texcoord0 v0
dcl_texcoord1 v1
dcl_texcoord2 v2
dcl_texcoord3 v3
def c0, 0.5, 2.2, 0.2, 0.25
def c1, 0.92, 0.04, 0.6, 0.4
def c2, 0.96, 0.023, 0.019, 1
def c3, 1.025, -0.0125, 0.92, 0.04
def c4, 2.2, 0.4545454, 0, 200
def c5, 0.0012, 0, -0.0012, 0
def c6, 0.1031, 0.103, 33.33, 0.035
def c7, 37, 17, 0.45, 1.2
def c8, 0.15, 0.06, 7.3, 0.02
dcl_2d s0
dcl_2d s1
dcl_2d s2

// Barrel curve: r0 = ((u - 0.5) x 2.2, h = (v - 0.5) x 2.2)
sub r0, v0.xyxy, c0.x
mul r0, r0, c0.y
// r1.x = m = (1 + (|h| / 5)^2) x r0.x
mul r1.x, r0_abs.y, c0.z
mad r1.x, r1.x, r1.x, c2.w
mul r1.x, r1.x, r0.x
// r1.y = (1 + o) x h with o = (|m| / 4)^2
mul r1.y, r1_abs.x, c0.w
mad r1.y, r1.y, r1.y, c2.w
mul r1.y, r1.y, r0.y
// Mix with the flat position and place it: r2.xy (and r2.zw) = canvas position 0..1
mad r2, r1.xyxy, c0.x, c0.x
mad r2, r2, c1.x, c1.y
mul r2, r2, c1.z
mad r2, v0.xyxy, c1.w, r2
mad r2, r2, c2.x, c2.yzyz
mad r2, r2, c3.xzxz, c3.ywyw

// r3.x = 1 inside the canvas, 0 outside
add r3, -r2, c2.w
mov r3.xy, r2
cmp r3, r3, c2.w, c4.z
mul r3.xy, r3, r3.zwzw
mul r3.x, r3.x, r3.y

// Colour offsets: red a little to the right, blue a little to the left
add r5, r2.xyxy, c5
mul r5, r5, v1.xyxy
mul r4, r2.xyxy, v1.xyxy
mov r6, r5.zwzw
texld r7, r5, s0
texld r8, r4, s0
texld r9, r6, s0
texld r10, r4, s1
// The texels hold canvas byte 0 (red) in blue: r11 = picture, r12 = glow, as red, green, blue
mov r11.x, r7.z
mov r11.y, r8.y
mov r11.z, r9.x
mov r12.xyz, r10.zyxw

// Into linear light (gamma 2.2), add the glow
pow r13.x, r11.x, c4.x
pow r13.y, r11.y, c4.x
pow r13.z, r11.z, c4.x
pow r14.x, r12.x, c4.x
pow r14.y, r12.y, c4.x
pow r14.z, r12.z, c4.x
mad r13.xyz, r14, c7.z, r13

// Scanlines: dark between canvas rows (1 - 1.2 d^2, d = distance from the row's centre)
mul r15.x, r2.y, c4.w
frc r15.x, r15.x
sub r15.x, r15.x, c0.x
mul r15.x, r15.x, r15.x
mad r15.x, r15.x, -c7.w, c2.w
// A brighter band rolling down the screen with the time
mad r15.y, v2.x, -c8.x, r2.y
frc r15.y, r15.y
mul r15.y, r15.y, r15.y
mul r15.y, r15.y, r15.y
mad r15.y, r15.y, c8.y, c2.w
// Flicker
mul r15.z, v2.x, c8.z
frc r15.z, r15.z
mad r15.z, r15.z, -c8.w, c2.w
mul r15.x, r15.x, r15.y
mul r15.x, r15.x, r15.z
mul r13.xyz, r13, r15.x

// Pseudo-random noise from the pixel position, drifting with the time
mad r16, v2.x, c7.xyxy, v3.xyxy
mul r16, r16, c6.xyxy
frc r16, r16
add r17, r16.yxyx, c6.z
mul r17.xy, r16, r17
add r17.x, r17.x, r17.y
add r16, r16, r17.x
add r17.x, r16.x, r16.y
mul r17.x, r17.x, r16.x
frc r17.x, r17.x
sub r17.x, r17.x, c0.x
mad r13.xyz, r17.x, c6.w, r13
max r13.xyz, r13, c4.z

// Back to gamma 2.2, black outside the canvas
pow r18.x, r13.x, c4.y
pow r18.y, r13.y, c4.y
pow r18.z, r13.z, c4.y
mul r18.xyz, r18, r3.x

// The bezel over the curved picture
texld r19, v0, s2
lrp r18.xyz, r19.w, r19, r18
mov r18.w, c2.w
mov oC0, r18

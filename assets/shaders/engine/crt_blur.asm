// One direction of a nine-tap blur: texture coordinate 0 is the centre, texture coordinate 1
// the step d between taps. Weights 0.227027 (centre), 0.1945946, 0.1216216, 0.0540541 and
// 0.0162162 at one to four steps either side; they sum to 1.
ps_3_0
dcl_texcoord0 v0
dcl_texcoord1 v1
def c0, 0.227027, 0.1945946, 0.1216216, 0.0540541
def c1, 0.0162162, 2, 3, 4
dcl_2d s0
texld r0, v0, s0
mul r0, r0, c0.x
add r1, v0, v1
texld r2, r1, s0
sub r1, v0, v1
texld r3, r1, s0
add r2, r2, r3
mad r0, r2, c0.y, r0
mad r1, v1, c1.y, v0
texld r2, r1, s0
mad r1, v1, -c1.y, v0
texld r3, r1, s0
add r2, r2, r3
mad r0, r2, c0.z, r0
mad r1, v1, c1.z, v0
texld r2, r1, s0
mad r1, v1, -c1.z, v0
texld r3, r1, s0
add r2, r2, r3
mad r0, r2, c0.w, r0
mad r1, v1, c1.w, v0
texld r2, r1, s0
mad r1, v1, -c1.w, v0
texld r3, r1, s0
add r2, r2, r3
mad r0, r2, c1.x, r0
mov oC0, r0

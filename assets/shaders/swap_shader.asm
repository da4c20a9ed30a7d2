// The canvas on one quad. Its bytes sit in an X8R8G8B8 texture as they are, so canvas
// byte 0 (red) arrives in the blue channel: exchange red and blue, then modulate by the
// vertex colour.
ps_2_0
dcl t0.xy
dcl v0
dcl_2d s0
texld r0, t0, s0
mov r1.x, r0.z
mov r1.yw, r0
mov r1.z, r0.x
mul r0, r1, v0
mov oC0, r0

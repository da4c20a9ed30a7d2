// The picture of this frame: the new frame (s0, modulated by the vertex colour) over a faint
// copy of the kept accumulation (s1), whichever is brighter, channel by channel.
ps_3_0
dcl_color0 v0
dcl_texcoord0 v1
def c0, 0.32, 0.32, 0.32, 0.32
dcl_2d s0
dcl_2d s1
texld r0, v1, s0
mul r0, r0, v0
texld r1, v1, s1
mul r1, r1, c0
max oC0, r0, r1

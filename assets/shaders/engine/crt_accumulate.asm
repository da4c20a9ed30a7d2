// The new phosphor accumulation: the new frame (s0, modulated by the vertex colour) over the
// blurred previous accumulation (s1) faded by 4 %, whichever is brighter, channel by channel.
ps_3_0
dcl_color0 v0
dcl_texcoord0 v1
def c0, 0.96, 0.96, 0.96, 0.96
dcl_2d s0
dcl_2d s1
texld r0, v1, s0
mul r0, r0, v0
texld r1, v1, s1
mul r1, r1, c0
max oC0, r0, r1

// Phosphor persistence: the new picture (s0, modulated by the vertex colour) or the glow
// left over from the frames before (s1), faded a little, whichever is brighter.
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

// shasm: a small assembler for Direct3D 9 pixel shader assembly, ps_2_0 and ps_3_0.
//
// It turns the text of one shader into the DWORD token stream that
// IDirect3DDevice9::CreatePixelShader takes: the version token, one instruction token per
// instruction (with its operand count in bits 24-27, as shader model 2 and later require),
// the destination and source parameter tokens, and the end token 0x0000FFFF. No comment
// tokens are written.
//
// Covered: def, dcl (ps_2_0 t/v inputs, ps_3_0 usages, vPos/vFace, dcl_2d/cube/volume
// samplers), texld, mov, add, sub, mul, mad, dp3, dp4, rcp, rsq, frc, lrp, cmp, max, min,
// pow, exp, log, abs, nrm; registers r c t v s oC oDepth vPos vFace; swizzles, write
// masks, _sat/_pp/_centroid, negation and _abs. Comments
// start with "//" or ";". Everything is case-insensitive.
//
// Tokens come out in source order. A source that lists its input declarations first, then
// its definitions, then its sampler declarations, then the instructions, gives the same
// stream as Wine's D3DAssemble, which orders them so.
//
// Portable C++17; no dependencies beyond the standard library.
#ifndef OSTRAVEL_TOOLS_SHASM_SHASM_H
#define OSTRAVEL_TOOLS_SHASM_SHASM_H

#include <cstdint>
#include <string>
#include <vector>

// Assembles `source`. On success fills `tokens` and returns true. On failure returns false,
// leaves `tokens` empty and puts "line N: reason" into `error`; malformed text never crashes.
bool shasm_assemble(const std::string& source, std::vector<uint32_t>* tokens, std::string* error);

#endif

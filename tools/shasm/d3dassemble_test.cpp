// Peer check of our shader assembler: Wine's D3DAssemble (d3dcompiler_47.dll) must give the
// same tokens for the launcher's shaders (as built into the program) and for one program per
// instruction form we use. Comment tokens of the peer are dropped before comparing; we write
// none.
#include <d3dcommon.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_shader_sources.h"
#include "engine_shaders.h"
#include "launcher_shader_sources.h"
#include "launcher_shaders.h"
#include "shasm.h"

namespace {

// The function is looked up at run time, so no header checks this signature: the parameters and
// the WINAPI calling convention have to match the DLL's export.
typedef HRESULT(WINAPI* AssembleFunction)(const void* data, SIZE_T size, const char* name,
                                          const D3D_SHADER_MACRO* defines, ID3DInclude* include,
                                          UINT flags, ID3DBlob** code, ID3DBlob** errors);

// The pointer is kept after the first successful lookup, and the library stays loaded so that it
// remains valid. A failed lookup leaves it null, which callers test for, and the next call tries
// again.
AssembleFunction Assembler() {
  static AssembleFunction function = nullptr;
  if (!function) {
    HMODULE library = LoadLibraryA("d3dcompiler_47.dll");
    if (library) {
      function = reinterpret_cast<AssembleFunction>(
          reinterpret_cast<void*>(GetProcAddress(library, "D3DAssemble")));
    }
  }
  return function;
}

// Assembles with the peer; false (and the peer's message) when it refuses the text.
bool PeerAssemble(const std::string& source, std::vector<uint32_t>* tokens, std::string* error) {
  AssembleFunction assemble = Assembler();
  if (!assemble) {
    *error = "D3DAssemble not found";
    return false;
  }
  ID3DBlob* code = nullptr;
  ID3DBlob* errors = nullptr;
  HRESULT hr = assemble(source.data(), source.size(), "test", nullptr, nullptr, 0, &code, &errors);
  // Messages can come back whether or not the call succeeded, so this blob is copied and released
  // before the result is looked at.
  if (errors) {
    error->assign(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
    errors->Release();
  }
  if (FAILED(hr) || !code) {
    if (code) code->Release();
    return false;
  }
  const uint32_t* words = static_cast<const uint32_t*>(code->GetBufferPointer());
  size_t count = code->GetBufferSize() / 4;
  tokens->clear();
  for (size_t i = 0; i < count; ++i) {
    uint32_t token = words[i];
    // The token at index 0 is the shader version and is kept as it is. For a later comment token
    // the length counts the tokens after it: 0x0002FFFE at index 5 moves i to 7, and the loop's
    // own step goes on to 8, so tokens 5 to 7 are dropped.
    if (i > 0 && (token & 0xFFFF) == 0xFFFE) {  // comment: length in bits 16-30
      i += (token >> 16) & 0x7FFF;
      continue;
    }
    tokens->push_back(token);
  }
  code->Release();
  return true;
}

// Fixed-width text lets a failed comparison print both programs token by token; each token takes
// eight digits and a blank, which fits the 16-byte buffer with its terminator.
std::string Hex(const std::vector<uint32_t>& tokens) {
  std::string text;
  char word[16];
  for (uint32_t t : tokens) {
    std::snprintf(word, sizeof word, "%08X ", static_cast<unsigned>(t));
    text += word;
  }
  return text;
}

// The pointers refer to the arrays of the included shader headers, and words counts 32-bit tokens,
// not bytes.
struct Shader {
  const char* name;
  const char* source;
  const uint32_t* code;
  size_t words;
};

// SHADER(crt_blur) gives the name "crt_blur" with crt_blur_source and crt_blur_code. The sizeof
// division needs the code to be a real array, since a pointer would give a wrong count.
#define SHADER(n) \
  { #n, n##_source, n##_code, sizeof(n##_code) / sizeof(n##_code[0]) }
const Shader kShaders[] = {SHADER(swap_shader), SHADER(accumulation_shader), SHADER(blend_shader),
                           SHADER(blur_shader), SHADER(crt_shader)};
const Shader kEngineShaders[] = {SHADER(crt_composite), SHADER(crt_image), SHADER(crt_accumulate),
                                 SHADER(crt_blur)};
#undef SHADER

// Compares the token arrays already built into the program with what the peer makes of their
// source text, so an array that no longer matches its source fails too. A text the peer refuses
// ends the loop, while a token mismatch is reported and the next shader still runs.
void ExpectSameTokens(const Shader* shaders, size_t count) {
  ASSERT_NE(Assembler(), nullptr) << "d3dcompiler_47.dll has no D3DAssemble";
  for (size_t i = 0; i < count; i++) {
    const Shader& shader = shaders[i];
    std::vector<uint32_t> peer;
    std::string error;
    ASSERT_TRUE(PeerAssemble(shader.source, &peer, &error)) << shader.name << ": " << error;
    std::vector<uint32_t> ours(shader.code, shader.code + shader.words);
    EXPECT_EQ(Hex(ours), Hex(peer)) << shader.name;
  }
}

TEST(D3DAssemblePeer, LauncherShadersGiveTheSameTokens) {
  ExpectSameTokens(kShaders, sizeof(kShaders) / sizeof(kShaders[0]));
}

TEST(D3DAssemblePeer, EngineShadersGiveTheSameTokens) {
  ExpectSameTokens(kEngineShaders, sizeof(kEngineShaders) / sizeof(kEngineShaders[0]));
}

// One small program per instruction form; `peer_may_refuse` marks forms that Wine's
// assembler does not take (the comparison then covers only what it does take).
struct Form {
  const char* source;
  bool peer_may_refuse;
};

// Each entry has its own version line and ends by writing oC0, so it assembles alone. The entries
// that read vPos and vFace are the ones the peer may refuse.
const Form kForms[] = {
    {"ps_2_0\ndcl t0.xy\ndcl v0\ndcl_2d s0\ntexld r0, t0, s0\nmul r0, r0, v0\nmov oC0, r0\n",
     false},
    {"ps_2_0\ndef c0, 1.5, -0.25, 0, 0.001\nmov r1.x, c0.z\nmov r1.yw, c0\nmov oC0, r1\n", false},
    {"ps_3_0\ndcl_texcoord1 v2.xy\ndcl_color v0\nadd r2.xy, -v2.x, v0.yzxw\nmov oC0, r2\n", false},
    {"ps_3_0\ndcl_texcoord0 v0\ndcl_2d s2\ntexld r4, v0, s2\nmad_sat oC0, r4, v0, -r4.w\n", false},
    {"ps_3_0\ndcl_texcoord0 v0\nrcp r1.w, v0.x\nrsq r1.x, v0.y\nexp r1.y, v0.z\n"
     "log r1.z, v0_abs.w\npow r2.x, r1_abs.x, v0.y\nmov oC0, r1\n",
     false},
    {"ps_3_0\ndcl_texcoord0 v0\ndp3 r0.x, v0, v0\ndp4 r0.y, v0.xy, v0\nmin r0.z, v0, c0.z\n"
     "max r0.w, v0, -c0\nmov oC0, r0\n",
     false},
    {"ps_3_0\ndcl_texcoord0 v0\nfrc r0.xy, v0\nabs r1, -v0\nnrm r2.xyz, v0\n"
     "lrp r3, v0.w, r1, r2\ncmp r4, -r1_abs, r2, r3\nsub r5.z, r4, r0\nmov oC0, r5\n",
     false},
    {"ps_3_0\ndcl_texcoord12 v3\ndcl_cube s0\ntexld r0, v3, s0\nmul_pp r0.rgb, r0.bgra, v3\n"
     "mov oC0, r0\n",
     false},
    {"ps_3_0\ndcl vPos.xy\nmul r0, vPos.xyxy, c0\nmov oC0, r0\n", true},
    {"ps_3_0\ndcl vFace\nmov r0, vFace\nmov oC0, r0\n", true},
};

// Our assembler has to accept every form, even one the peer may refuse. A refusal by the peer
// fails the test unless the form is marked, and a marked form that the peer does accept is still
// compared token by token.
TEST(D3DAssemblePeer, EachInstructionFormGivesTheSameTokens) {
  ASSERT_NE(Assembler(), nullptr);
  for (const Form& form : kForms) {
    std::vector<uint32_t> ours;
    std::string our_error;
    ASSERT_TRUE(shasm_assemble(form.source, &ours, &our_error)) << form.source << our_error;
    std::vector<uint32_t> peer;
    std::string error;
    if (!PeerAssemble(form.source, &peer, &error)) {
      EXPECT_TRUE(form.peer_may_refuse) << form.source << "peer refused: " << error;
      continue;
    }
    EXPECT_EQ(Hex(ours), Hex(peer)) << form.source;
  }
}

}  // namespace

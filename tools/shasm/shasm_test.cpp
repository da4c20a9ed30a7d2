// The expected tokens are worked out by hand from the documented token layout (see the top
// of shasm.cpp), not taken from the assembler itself.
#include "shasm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the assembler through its public function, shasm_assemble, with two tables and two longer
// sources. Encoding cases wrap one line in a version line and compare the full token stream, while
// error cases look for a fragment of the message and for an emptied output vector. The separate
// tests cover what single lines cannot: a whole program with comments and blank lines, and which
// of two faults is reported.
struct EncodeCase {
  const char* version;
  const char* line;
  std::vector<uint32_t> tokens;  // between the version token and the end token
};

const EncodeCase kEncodeCases[] = {
    {"ps_3_0", "mov r0, r1", {0x02000001, 0x800F0000, 0x80E40001}},
    {"ps_3_0", "add r2.xy, -r0.x, c3.yzxw", {0x03000002, 0x80030002, 0x81000000, 0xA0C90003}},
    {"ps_3_0", "sub r1.z, r0, v9", {0x03000003, 0x80040001, 0x80E40000, 0x90E40009}},
    {"ps_3_0",
     "mad_sat oC0, r0, c0, v1",
     {0x04000004, 0x801F0800, 0x80E40000, 0xA0E40000, 0x90E40001}},
    {"ps_3_0", "mul_pp r0.rgb, r1.bgra, v0", {0x03000005, 0x80270000, 0x80C60001, 0x90E40000}},
    {"ps_3_0", "rcp r1.w, r2.x", {0x02000006, 0x80080001, 0x80000002}},
    {"ps_3_0", "rsq r1.x, c223.w", {0x02000007, 0x80010001, 0xA0FF00DF}},
    {"ps_3_0", "dp3 r0.x, r1, r31", {0x03000008, 0x80010000, 0x80E40001, 0x80E4001F}},
    {"ps_3_0", "dp4 r0.y, r1.xy, r1", {0x03000009, 0x80020000, 0x80540001, 0x80E40001}},
    {"ps_3_0", "min r0, r1, c0.z", {0x0300000A, 0x800F0000, 0x80E40001, 0xA0AA0000}},
    {"ps_3_0", "max r0, r1, -c0", {0x0300000B, 0x800F0000, 0x80E40001, 0xA1E40000}},
    {"ps_3_0", "exp r0.x, r1.y", {0x0200000E, 0x80010000, 0x80550001}},
    {"ps_3_0", "log r0.x, r1_abs.z", {0x0200000F, 0x80010000, 0x8BAA0001}},
    {"ps_3_0",
     "lrp r0, v0.w, r1, r2",
     {0x04000012, 0x800F0000, 0x90FF0000, 0x80E40001, 0x80E40002}},
    {"ps_3_0", "frc r0.xy, r1", {0x02000013, 0x80030000, 0x80E40001}},
    {"ps_3_0", "pow r0.x, r1_abs.x, c0.y", {0x03000020, 0x80010000, 0x8B000001, 0xA0550000}},
    {"ps_3_0", "abs r3, -r2", {0x02000023, 0x800F0003, 0x81E40002}},
    {"ps_3_0", "nrm r0.xyz, r1", {0x02000024, 0x80070000, 0x80E40001}},
    {"ps_3_0",
     "cmp r0, -r1_abs, c0, c1",
     {0x04000058, 0x800F0000, 0x8CE40001, 0xA0E40000, 0xA0E40001}},
    {"ps_3_0", "texld r0, v0, s2", {0x03000042, 0x800F0000, 0x90E40000, 0xA0E40802}},
    {"ps_3_0", "texld r4, r1, s15", {0x03000042, 0x800F0004, 0x80E40001, 0xA0E4080F}},
    {"ps_3_0", "dcl_texcoord1 v2.xy", {0x0200001F, 0x80010005, 0x90030002}},
    {"ps_3_0", "dcl_color v0", {0x0200001F, 0x8000000A, 0x900F0000}},
    {"ps_3_0", "dcl_texcoord12 v3", {0x0200001F, 0x800C0005, 0x900F0003}},
    {"ps_3_0", "dcl_2d s1", {0x0200001F, 0x90000000, 0xA00F0801}},
    {"ps_3_0", "dcl_cube s0", {0x0200001F, 0x98000000, 0xA00F0800}},
    {"ps_3_0", "dcl vPos.xy", {0x0200001F, 0x80000000, 0x90031000}},
    {"ps_3_0", "dcl vFace", {0x0200001F, 0x80000000, 0x900F1001}},
    {"ps_3_0", "mul r0, vPos.xyxy, c0", {0x03000005, 0x800F0000, 0x90441000, 0xA0E40000}},
    {"ps_3_0",
     "def c5, 1.0, -0.5, 0, 2.2",
     {0x05000051, 0xA00F0005, 0x3F800000, 0xBF000000, 0x00000000, 0x400CCCCD}},
    {"ps_3_0", "mov oDepth, r0.x", {0x02000001, 0x900F0800, 0x80000000}},
    {"ps_2_0", "dcl t0.xy", {0x0200001F, 0x80000000, 0xB0030000}},
    {"ps_2_0", "dcl v1", {0x0200001F, 0x80000000, 0x900F0001}},
    {"ps_2_0", "dcl_2d s0", {0x0200001F, 0x90000000, 0xA00F0800}},
    {"ps_2_0", "texld r0, t7, s0", {0x03000042, 0x800F0000, 0xB0E40007, 0xA0E40800}},
    {"ps_2_0", "mov oC3, r11", {0x02000001, 0x800F0803, 0x80E4000B}},
    {"ps_2_0", "  MOV  R0.X , C31.W  // comment", {0x02000001, 0x80010000, 0xA0FF001F}},
};

// Rows hold just the tokens of their own line, so the loop adds the version token in front and the
// end token behind. EXPECT lets the remaining rows run after a mismatch, and the source line is
// printed to tell which one failed.
TEST(ShasmEncode, EachInstructionGivesItsTokens) {
  for (const EncodeCase& c : kEncodeCases) {
    std::string source = std::string(c.version) + "\n" + c.line + "\n";
    std::vector<uint32_t> expected;
    // Picks the token by comparing with "ps_3_0"; any other version string in the table is taken
    // as ps_2_0.
    expected.push_back(std::string(c.version) == "ps_3_0" ? 0xFFFF0300u : 0xFFFF0200u);
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    expected.push_back(0x0000FFFFu);
    std::vector<uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(shasm_assemble(source, &tokens, &error)) << c.line << ": " << error;
    EXPECT_EQ(tokens, expected) << c.line;
  }
}

// Shows that tokens follow one another in source order and that comments and blank lines add none.
// The leading comment also proves that the version need not stand on the first physical line.
TEST(ShasmEncode, WholeProgramWithCommentsAndBlankLines) {
  const char* source =
      "; swap red and blue\n"
      "ps_2_0\n"
      "\n"
      "dcl t0.xy   // canvas position\n"
      "dcl_2d s0\n"
      "texld r0, t0, s0\n"
      "mov oC0, r0.zyxw\n";
  // Line by line after the version: three tokens for dcl t0.xy, three for dcl_2d s0, four for
  // texld and three for mov, then the end token. The red and blue swap is the 0xC6 in 0x80C60000:
  // z, y, x, w pack to 2 | 1 << 2 | 0 << 4 | 3 << 6.
  std::vector<uint32_t> expected = {0xFFFF0200, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F,
                                    0x90000000, 0xA00F0800, 0x03000042, 0x800F0000, 0xB0E40000,
                                    0xA0E40800, 0x02000001, 0x800F0800, 0x80C60000, 0x0000FFFF};
  std::vector<uint32_t> tokens;
  std::string error;
  // ASSERT ends the test here, since comparing tokens after a failed call would add nothing to the
  // error text.
  ASSERT_TRUE(shasm_assemble(source, &tokens, &error)) << error;
  EXPECT_EQ(tokens, expected);
}

// A row may include the "line N:" prefix in its message to pin the line number as well as the
// reason.
struct ErrorCase {
  const char* source;
  const char* message;  // a part of the expected error text
};

// The range rows use the first number past each limit: r32 and c224 in ps_3_0, r12 in ps_2_0.
// r99999999999 expects "bad register" and not "out of range" because names with more than four
// digits are refused before conversion. Some faults are legal in the other model, such as t0, vPos
// or a dcl with a usage, and so check that the version line is taken into account.
const ErrorCase kErrorCases[] = {
    {"", "no version line"},
    {"// nothing\n", "no version line"},
    {"ps_4_0\n", "line 1: expected ps_2_0 or ps_3_0"},
    {"ps_3_0\nmov r0\n", "line 2: mov takes 2 operands"},
    {"ps_3_0\nmov r0, r1, r2\n", "mov takes 2 operands"},
    {"ps_3_0\nmov r0,, r1\n", "bad operand list"},
    {"ps_3_0\nmov r0, - r1\n", "bad operand list"},
    {"ps_3_0\nfoo r0, r1\n", "unknown instruction"},
    {"ps_3_0\nmov_x2 r0, r1\n", "unknown modifier"},
    {"ps_3_0\nmov r32, r1\n", "out of range"},
    {"ps_2_0\nmov r12, r1\n", "out of range"},
    {"ps_3_0\nmov r0, c224\n", "out of range"},
    {"ps_3_0\nmov r0, q1\n", "bad register"},
    {"ps_3_0\nmov r0, r\n", "bad register"},
    {"ps_3_0\nmov r0, r99999999999\n", "bad register"},
    {"ps_3_0\nmov r0, r1x\n", "bad register"},
    {"ps_3_0\nadd r0.yx, r1, r2\n", "bad write mask"},
    {"ps_3_0\nadd r0.xx, r1, r2\n", "bad write mask"},
    {"ps_3_0\nadd r0., r1, r2\n", "empty write mask"},
    {"ps_3_0\nadd r0, r1.xyzwx, r2\n", "bad swizzle"},
    {"ps_3_0\nadd r0, r1.q, r2\n", "bad swizzle"},
    {"ps_3_0\nrcp r0, r1\n", "one-component swizzle"},
    {"ps_3_0\npow r0.x, r1.x, r2.xy\n", "one-component swizzle"},
    {"ps_3_0\ntexld r0.xy, v0, s0\n", "all four components"},
    {"ps_3_0\ntexld r0, v0, r1\n", "needs a sampler"},
    {"ps_3_0\nmov r0, s0\n", "only be read by texld"},
    {"ps_3_0\nmov s0, r0\n", "cannot be written"},
    {"ps_3_0\nmov r0, oC0\n", "cannot be read"},
    {"ps_3_0\nmov r0, t0\n", "does not exist"},
    {"ps_2_0\ndcl vPos.xy\n", "needs ps_3_0"},
    {"ps_2_0\ndcl_texcoord0 v0\n", "plain dcl"},
    {"ps_3_0\ndcl v0\n", "needs a usage"},
    {"ps_3_0\ndcl_texcoord16 v0\n", "usage index out of range"},
    {"ps_3_0\ndcl_texcoord999 v0\n", "usage index out of range"},
    {"ps_3_0\ndcl s0\n", "needs dcl_2d"},
    {"ps_3_0\ndcl_2d s0.xy\n", "takes no mask"},
    {"ps_3_0\ndcl_2d r0\n", "cannot be declared"},
    {"ps_3_0\ndcl_2d s0, s1\n", "one register"},
    {"ps_3_0\ndef c0, 1, 2, 3\n", "four numbers"},
    {"ps_3_0\ndef c0, 1, 2, 3, x\n", "bad number"},
    {"ps_3_0\ndef c0, 1, 2, 3, 1e99\n", "bad number"},
    {"ps_3_0\ndef r0, 1, 2, 3, 4\n", "needs a c register"},
};

TEST(ShasmErrors, BadTextGivesALineAndAReason) {
  for (const ErrorCase& c : kErrorCases) {
    // Starts with old contents so that the emptiness check below proves the call cleared them.
    std::vector<uint32_t> tokens = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(shasm_assemble(c.source, &tokens, &error)) << c.source;
    // find returns npos when the fragment is absent, so a change of wording in the assembler's
    // messages has to be carried over to the table.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " gave: " << error;
    EXPECT_TRUE(tokens.empty()) << c.source;
  }
}

TEST(ShasmErrors, TheFirstFaultIsReported) {
  std::vector<uint32_t> tokens;
  std::string error;
  EXPECT_FALSE(shasm_assemble("ps_3_0\nmov r0, r1\nmov r0\nfoo\n", &tokens, &error));
  EXPECT_EQ(error, "line 3: mov takes 2 operands");
}

}  // namespace

// Token layout (shader model 2 and 3):
//   version      0xFFFF0000 | major << 8 | minor
//   instruction  opcode (bits 0-15), controls (16-23), operand token count (24-27)
//   destination  bit 31, register number (0-10), type bits 3-4 (11-12), write mask (16-19),
//                result modifier (20-23), type bits 0-2 (28-30)
//   source       bit 31, register number (0-10), type bits 3-4 (11-12), swizzle (16-23,
//                two bits per channel, x lowest), source modifier (24-27), type bits 0-2 (28-30)
//   dcl          instruction, then a usage token (bit 31; usage 0-4 and index 16-19 for
//                inputs, texture type 27-30 for samplers), then the destination
//   end          0x0000FFFF
#include "shasm.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns pixel shader text into a vector of 32-bit tokens, one source line at a time.
// shasm_assemble strips comments, lower-cases the line and splits it into a mnemonic and operands.
// The first non-blank line sets the shader model in an Assembler; later lines go to Instruction,
// which hands dcl and def to their own methods and encodes the rest through kOpcodes. Operand
// parsers return false through Fail, which keeps the first message, and that result ends the loop.
// Tokens gather in a local vector that reaches the caller on success alone.
enum RegisterType : uint32_t {
  kTemp = 0,
  kInput = 1,
  kConst = 2,
  kTexture = 3,
  kColorOut = 8,
  kDepthOut = 9,
  kSampler = 10,
  kMisc = 17,
};

// The values go unchanged into bits 0-15 of the instruction token, so they are part of the output
// format. kDcl and kDef have no row in kOpcodes because Instruction sends those two to Declaration
// and Definition before the table lookup.
enum Opcode : uint32_t {
  kMov = 1,
  kAdd = 2,
  kSub = 3,
  kMad = 4,
  kMul = 5,
  kRcp = 6,
  kRsq = 7,
  kDp3 = 8,
  kDp4 = 9,
  kMin = 10,
  kMax = 11,
  kExp = 14,
  kLog = 15,
  kLrp = 18,
  kFrc = 19,
  kDcl = 31,
  kPow = 32,
  kAbs = 35,
  kNrm = 36,
  kTex = 66,
  kDef = 81,
  kCmp = 88,
};

constexpr uint32_t kEndToken = 0x0000FFFF;
// Selects x, y, z, w in order: 0 | 1 << 2 | 2 << 4 | 3 << 6 = 0xE4. ParseSource uses it when an
// operand has no swizzle.
constexpr uint32_t kSwizzleIdentity = 0xE4;

// sources leaves out the destination, so Instruction expects sources + 1 operands.
struct OpcodeInfo {
  const char* name;
  uint32_t opcode;
  int sources;
  bool scalar;  // every source must select one component (replicate swizzle)
};

// Names are lower case because the line is lower-cased before lookup, and hold no underscore
// because Instruction cuts the mnemonic at the first one. A new row whose sources are plain
// registers needs no other code.
const OpcodeInfo kOpcodes[] = {
    {"mov", kMov, 1, false}, {"add", kAdd, 2, false},   {"sub", kSub, 2, false},
    {"mad", kMad, 3, false}, {"mul", kMul, 2, false},   {"rcp", kRcp, 1, true},
    {"rsq", kRsq, 1, true},  {"dp3", kDp3, 2, false},   {"dp4", kDp4, 2, false},
    {"min", kMin, 2, false}, {"max", kMax, 2, false},   {"exp", kExp, 1, true},
    {"log", kLog, 1, true},  {"lrp", kLrp, 3, false},   {"frc", kFrc, 1, false},
    {"pow", kPow, 2, true},  {"abs", kAbs, 1, false},   {"nrm", kNrm, 1, false},
    {"cmp", kCmp, 3, false}, {"texld", kTex, 2, false},
};

struct Usage {
  const char* name;
  uint32_t code;
};

// Names must not end in a digit: Declaration strips the trailing digits as the usage index before
// it compares.
const Usage kUsages[] = {
    {"position", 0}, {"blendweight", 1}, {"blendindices", 2}, {"normal", 3},     {"psize", 4},
    {"texcoord", 5}, {"tangent", 6},     {"binormal", 7},     {"tessfactor", 8}, {"positiont", 9},
    {"color", 10},   {"fog", 11},        {"depth", 12},       {"sample", 13},
};

// Codes land in bits 27-30 of the usage token, so dcl_2d gives 0x80000000 | 2 << 27 = 0x90000000.
const Usage kSamplerTypes[] = {{"2d", 2}, {"cube", 3}, {"volume", 4}};

struct Register {
  uint32_t type = 0;
  uint32_t number = 0;
};

// State shared by the parsers for one source. Version sets major, which stays 0 until then and
// later picks register limits and the dcl form; shasm_assemble advances line before parsing so
// that Fail can quote it.
struct Assembler {
  int major = 0;
  int line = 0;
  std::string error;

  // Returns false so that a parser can report and leave in one statement. A message already stored
  // is kept, so the earliest fault wins.
  bool Fail(const std::string& reason) {
    if (error.empty()) error = "line " + std::to_string(line) + ": " + reason;
    return false;
  }

  // Splits the five-bit type over two fields. A sampler is type 10 (binary 01010): the low bits
  // 010 go to 28-30 as 0x20000000, and bit 3 moves up by 8 to 0x800, so s2 becomes 0xA0000802.
  static uint32_t RegisterBits(const Register& r) {
    return 0x80000000u | ((r.type & 7u) << 28) | ((r.type & 0x18u) << 8) | r.number;
  }

  // Parses a register name such as "r3", "oC0", "vPos", "s1".
  bool ParseRegister(const std::string& text, Register* out) {
    // The limits are counts, so the highest valid number is one less: r31 is accepted in ps_3_0
    // and r32 is not.
    struct Kind {
      const char* prefix;
      uint32_t type;
      uint32_t limit2;  // registers in ps_2_0 (0 = not available)
      uint32_t limit3;  // registers in ps_3_0
    };
    static const Kind kKinds[] = {
        {"oc", kColorOut, 4, 4}, {"r", kTemp, 12, 32}, {"c", kConst, 32, 224},
        {"t", kTexture, 8, 0},   {"v", kInput, 2, 10}, {"s", kSampler, 16, 16},
    };
    // These names carry no number of their own and share one register type, told apart by number 0
    // or 1. They are matched before the prefix table, where "vpos" would be taken for a v register
    // with bad digits.
    if (text == "vpos" || text == "vface") {
      if (major < 3) return Fail("'" + text + "' needs ps_3_0");
      out->type = kMisc;
      out->number = text == "vpos" ? 0 : 1;
      return true;
    }
    if (text == "odepth") {
      out->type = kDepthOut;
      out->number = 0;
      return true;
    }
    for (const Kind& kind : kKinds) {
      size_t n = std::strlen(kind.prefix);
      if (text.compare(0, n, kind.prefix) != 0) continue;
      std::string digits = text.substr(n);
      // At most four digits keeps std::stoul within range, so a name such as r99999999999 ends as
      // a bad register and not as an exception.
      if (digits.empty() || digits.size() > 4) break;
      for (char ch : digits) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
          return Fail("bad register '" + text + "'");
      }
      uint32_t number = static_cast<uint32_t>(std::stoul(digits));
      uint32_t limit = major >= 3 ? kind.limit3 : kind.limit2;
      // A zero limit is checked ahead of the range so that t0 in ps_3_0 is reported as missing
      // from the shader model and not as out of range.
      if (limit == 0) return Fail("register '" + text + "' does not exist in this shader model");
      if (number >= limit) return Fail("register '" + text + "' out of range");
      out->type = kind.type;
      out->number = number;
      return true;
    }
    return Fail("bad register '" + text + "'");
  }

  // Gives the component's index 0-3, which serves both as a bit position in a write mask and as a
  // two-bit swizzle value. The xyzw and rgba letters are equivalent; -1 marks any other character.
  static int Component(char ch) {
    switch (ch) {
      case 'x':
      case 'r':
        return 0;
      case 'y':
      case 'g':
        return 1;
      case 'z':
      case 'b':
        return 2;
      case 'w':
      case 'a':
        return 3;
      default:
        return -1;
    }
  }

  // Components must come in rising order. Comparing with the last index rejects both repeats and
  // reversals: in "yx", x has index 0, which is not above 1. "xw" gives 1 | 8 = 9.
  bool ParseMask(const std::string& text, uint32_t* mask) {
    *mask = 0;
    int last = -1;
    for (char ch : text) {
      int c = Component(ch);
      if (c < 0 || c <= last) return Fail("bad write mask '." + text + "'");
      *mask |= 1u << c;
      last = c;
    }
    if (*mask == 0) return Fail("empty write mask");
    return true;
  }

  // A swizzle of one to four components; a short one repeats its last component.
  bool ParseSwizzle(const std::string& text, uint32_t* swizzle) {
    // Rejecting empty text here also keeps text.back() below valid.
    if (text.empty() || text.size() > 4) return Fail("bad swizzle '." + text + "'");
    int c[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
      // For "xy" the channels become x, y, y, y, which packs to 0 | 1 << 2 | 1 << 4 | 1 << 6 =
      // 0x54.
      char ch = i < text.size() ? text[i] : text.back();
      c[i] = Component(ch);
      if (c[i] < 0) return Fail("bad swizzle '." + text + "'");
    }
    *swizzle = static_cast<uint32_t>(c[0] | c[1] << 2 | c[2] << 4 | c[3] << 6);
    return true;
  }

  // The modifier holds the instruction's _sat, _pp and _centroid bits, since the format stores
  // them in the destination token. Without a dot, find gives npos, substr takes the whole text and
  // the mask stays at all four components.
  bool ParseDestination(const std::string& text, uint32_t modifier, uint32_t* token) {
    size_t dot = text.find('.');
    Register r;
    if (!ParseRegister(text.substr(0, dot), &r)) return false;
    if (r.type == kSampler) return Fail("a sampler cannot be written");
    uint32_t mask = 0xF;
    if (dot != std::string::npos && !ParseMask(text.substr(dot + 1), &mask)) return false;
    *token = RegisterBits(r) | mask << 16 | modifier << 20;
    return true;
  }

  // Peels off the minus sign, then "_abs", then the swizzle, so that ParseRegister sees a bare
  // name. For "r1_abs.z" that leaves "r1.z", and modifier 11 with swizzle 0xAA gives 0x8BAA0001.
  // The register is returned too, because Instruction checks its type.
  bool ParseSource(std::string text, Register* reg, uint32_t* token) {
    uint32_t modifier = 0;  // 1 negate, 11 abs, 12 negated abs
    bool negate = false;
    if (!text.empty() && text[0] == '-') {
      negate = true;
      text = text.substr(1);
    }
    bool absolute = false;
    // "_abs" may stand after the register name or after the swizzle.
    size_t abs_at = text.find("_abs");
    if (abs_at != std::string::npos) {
      absolute = true;
      text.erase(abs_at, 4);
    }
    // Negation and absolute value share one field, so the pair has its own code, 12, and is not a
    // combination of bits.
    modifier = absolute ? (negate ? 12u : 11u) : (negate ? 1u : 0u);
    size_t dot = text.find('.');
    Register r;
    if (!ParseRegister(text.substr(0, dot), &r)) return false;
    if (r.type == kColorOut || r.type == kDepthOut) return Fail("an output cannot be read");
    uint32_t swizzle = kSwizzleIdentity;
    if (dot != std::string::npos && !ParseSwizzle(text.substr(dot + 1), &swizzle)) return false;
    *reg = r;
    *token = RegisterBits(r) | swizzle << 16 | modifier << 24;
    return true;
  }

  // Copies the lowest channel into all four and compares. 0x55 (.y) passes; the identity 0xE4 has
  // x lowest, which would need 0x00, and fails.
  static bool IsReplicate(uint32_t token) {
    uint32_t s = (token >> 16) & 0xFF;
    uint32_t c = s & 3;
    return s == (c | c << 2 | c << 4 | c << 6);
  }

  bool ParseFloat(const std::string& text, uint32_t* bits) {
    if (text.empty()) return Fail("missing number");
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // The whole text must be used up: "1.0f" stops at the f and is refused. A value too large for
    // a float, such as 1e99, sets ERANGE.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) {
      return Fail("bad number '" + text + "'");
    }
    // The token is the float's bit pattern, not its value converted to an integer; 1.0 is stored
    // as 0x3F800000.
    std::memcpy(bits, &value, 4);
    return true;
  }

  bool Version(const std::string& text, std::vector<uint32_t>* out) {
    if (text == "ps_2_0") {
      major = 2;
    } else if (text == "ps_3_0") {
      major = 3;
    } else {
      return Fail("expected ps_2_0 or ps_3_0, found '" + text + "'");
    }
    out->push_back(0xFFFF0000u | static_cast<uint32_t>(major) << 8);
    return true;
  }

  // The register type decides what the suffix means: a texture type for samplers, a usage with
  // optional index for ps_3_0 inputs, and nothing for the other declarable registers, whose usage
  // token stays 0x80000000.
  bool Declaration(const std::string& suffix, const std::vector<std::string>& operands,
                   std::vector<uint32_t>* out) {
    if (operands.size() != 1) return Fail("dcl takes one register");
    std::string name = operands[0].substr(0, operands[0].find('.'));
    Register r;
    if (!ParseRegister(name, &r)) return false;
    uint32_t usage_token = 0x80000000u;
    if (r.type == kSampler) {
      const Usage* found = nullptr;
      for (const Usage& u : kSamplerTypes) {
        if (suffix == u.name) found = &u;
      }
      if (!found) return Fail("a sampler needs dcl_2d, dcl_cube or dcl_volume");
      usage_token |= found->code << 27;
    } else if (r.type == kInput && major >= 3) {
      // Walks back over trailing digits, so "texcoord12" splits into "texcoord" and "12". A name
      // without digits, as in dcl_color, gets index 0.
      size_t letters = suffix.size();
      while (letters > 0 && std::isdigit(static_cast<unsigned char>(suffix[letters - 1]))) {
        --letters;
      }
      std::string usage_name = suffix.substr(0, letters);
      std::string index_text = suffix.substr(letters);
      const Usage* found = nullptr;
      for (const Usage& u : kUsages) {
        if (usage_name == u.name) found = &u;
      }
      if (!found) return Fail("an input of ps_3_0 needs a usage such as dcl_texcoord0");
      uint32_t index = index_text.empty() ? 0 : static_cast<uint32_t>(std::stoul(index_text));
      if (index_text.size() > 2 || index > 15) return Fail("usage index out of range");
      usage_token |= found->code | index << 16;
    } else if (r.type == kInput || r.type == kTexture || r.type == kMisc) {
      if (!suffix.empty()) return Fail("this register takes a plain dcl");
    } else {
      return Fail("register '" + name + "' cannot be declared");
    }
    uint32_t dest = 0;
    if (r.type == kSampler) {
      if (operands[0].find('.') != std::string::npos) return Fail("a sampler takes no mask");
      dest = RegisterBits(r) | 0xFu << 16;
    } else {
      size_t dot = operands[0].find('.');
      uint32_t mask = 0xF;
      if (dot != std::string::npos && !ParseMask(operands[0].substr(dot + 1), &mask)) return false;
      dest = RegisterBits(r) | mask << 16;
    }
    // The count of 2 covers the usage token and the destination. All three pushes wait until every
    // check has passed.
    out->push_back(kDcl | 2u << 24);
    out->push_back(usage_token);
    out->push_back(dest);
    return true;
  }

  // The count of 5 is the destination plus four floats. Tokens are pushed while the numbers are
  // still being parsed; a bad number leaves a partial def in out, which shasm_assemble then
  // discards.
  bool Definition(const std::vector<std::string>& operands, std::vector<uint32_t>* out) {
    if (operands.size() != 5) return Fail("def takes a register and four numbers");
    Register r;
    if (!ParseRegister(operands[0], &r)) return false;
    if (r.type != kConst) return Fail("def needs a c register");
    out->push_back(kDef | 5u << 24);
    out->push_back(RegisterBits(r) | 0xFu << 16);
    for (int i = 1; i < 5; ++i) {
      uint32_t bits = 0;
      if (!ParseFloat(operands[i], &bits)) return false;
      out->push_back(bits);
    }
    return true;
  }

  bool Instruction(const std::string& mnemonic, const std::vector<std::string>& operands,
                   std::vector<uint32_t>* out) {
    // Cuts at the first underscore: "mad_sat_pp" gives base "mad" and rest "sat_pp", while
    // "dcl_2d" passes "2d" on as the declaration suffix.
    std::string base = mnemonic.substr(0, mnemonic.find('_'));
    std::string rest = base.size() < mnemonic.size() ? mnemonic.substr(base.size() + 1) : "";
    if (base == "dcl") return Declaration(rest, operands, out);
    if (base == "def") {
      if (!rest.empty()) return Fail("def takes no modifier");
      return Definition(operands, out);
    }
    const OpcodeInfo* info = nullptr;
    for (const OpcodeInfo& o : kOpcodes) {
      if (base == o.name) info = &o;
    }
    if (!info) return Fail("unknown instruction '" + mnemonic + "'");
    uint32_t modifier = 0;
    // Takes one suffix per round and combines the bits, so their order does not matter. _sat_pp
    // and _pp_sat both give 3.
    while (!rest.empty()) {
      std::string part = rest.substr(0, rest.find('_'));
      rest = part.size() < rest.size() ? rest.substr(part.size() + 1) : "";
      if (part == "sat") {
        modifier |= 1;
      } else if (part == "pp") {
        modifier |= 2;
      } else if (part == "centroid") {
        modifier |= 4;
      } else {
        return Fail("unknown modifier '_" + part + "'");
      }
    }
    if (operands.size() != static_cast<size_t>(info->sources) + 1) {
      return Fail(std::string(info->name) + " takes " + std::to_string(info->sources + 1) +
                  " operands");
    }
    // Operand tokens are held back because the instruction token comes first and carries their
    // count.
    std::vector<uint32_t> tokens;
    uint32_t dest = 0;
    if (!ParseDestination(operands[0], modifier, &dest)) return false;
    tokens.push_back(dest);
    for (int i = 0; i < info->sources; ++i) {
      Register r;
      uint32_t token = 0;
      if (!ParseSource(operands[i + 1], &r, &token)) return false;
      bool sampler_slot = info->opcode == kTex && i == 1;
      // Catches both mistakes with one comparison: an ordinary register in texld's last slot, and
      // a sampler in any other source slot.
      if (sampler_slot != (r.type == kSampler)) {
        return Fail(sampler_slot ? "texld needs a sampler as its last operand"
                                 : "a sampler can only be read by texld");
      }
      if (info->scalar && !IsReplicate(token)) {
        return Fail(std::string(info->name) + " needs a one-component swizzle such as .x");
      }
      tokens.push_back(token);
    }
    if (info->opcode == kTex && ((dest >> 16) & 0xF) != 0xF) {
      return Fail("texld writes all four components");
    }
    out->push_back(info->opcode | static_cast<uint32_t>(tokens.size()) << 24);
    out->insert(out->end(), tokens.begin(), tokens.end());
    return true;
  }
};

// Text that is all whitespace becomes empty. The carriage return of a CRLF line end counts as
// whitespace and goes too.
std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

bool shasm_assemble(const std::string& source, std::vector<uint32_t>* tokens, std::string* error) {
  Assembler as;
  std::vector<uint32_t> out;
  size_t pos = 0;
  bool ok = true;
  // With pos equal to the size, one more empty line is read, so an empty source still passes
  // through once. Setting pos to eol + 1 then moves it past the size and ends the loop.
  while (ok && pos <= source.size()) {
    size_t eol = source.find('\n', pos);
    if (eol == std::string::npos) eol = source.size();
    std::string text = source.substr(pos, eol - pos);
    pos = eol + 1;
    ++as.line;
    // npos is the largest size_t, so min picks the earlier marker when either one is present and
    // npos when neither is.
    size_t comment = std::min(text.find("//"), text.find(';'));
    if (comment != std::string::npos) text.resize(comment);
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    text = Trim(text);
    if (text.empty()) continue;
    // A zero major means that no version line has been read yet, so blank and comment lines may
    // precede it.
    if (as.major == 0) {
      ok = as.Version(text, &out);
      continue;
    }
    size_t space = 0;
    while (space < text.size() && !std::isspace(static_cast<unsigned char>(text[space]))) ++space;
    std::string mnemonic = text.substr(0, space);
    std::vector<std::string> operands;
    std::string rest = Trim(text.substr(space));
    if (!rest.empty()) {
      size_t start = 0;
      while (true) {
        size_t comma = rest.find(',', start);
        // When no comma is left, comma - start is still a huge count, which substr clips to the
        // end of the text. A trailing comma yields an empty last operand and is refused.
        std::string operand = Trim(rest.substr(start, comma - start));
        // Spaces inside one operand ("- r0", "r0 .x") are not part of the language.
        if (operand.empty() || operand.find_first_of(" \t") != std::string::npos) {
          ok = as.Fail("bad operand list");
          break;
        }
        operands.push_back(operand);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    if (ok) ok = as.Instruction(mnemonic, operands, &out);
  }
  if (ok && as.major == 0) {
    as.line = 0;
    ok = as.Fail("no version line");
  }
  // Cleared before the result is looked at, so a failed call does not leave the caller's old
  // tokens behind.
  tokens->clear();
  if (!ok) {
    if (error) *error = as.error;
    return false;
  }
  out.push_back(kEndToken);
  *tokens = std::move(out);
  return true;
}

/*
 * Checks an owning, growing byte buffer and a non-owning view that reads the same kinds of
 * elements. Typed writes append raw bytes at a position that reads, writes and size changes also
 * move, so the cases rewind or place it before they read back. One clamp table is run against both
 * classes for every element type, which holds them to the same rule for short data. The failure
 * cases use a fake platform to collect fatal reports and a scoped allocator that refuses memory,
 * then compare contents and capacity with what was there before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DynamicBuffer.h"
#include "FailingAllocator.h"
#include "FakePlatform.h"
#include "StaticBuffer.h"

namespace {

// Copies just the GetSize() bytes in use, not the spare capacity, so a result stays the same when
// the buffer is written to or reallocated later.
std::vector<uint8_t> Bytes(const DynamicBuffer& buffer) {
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// The eleven element types give the same bytes in both builds: the "long" pair is 4 bytes.
TEST(DynamicBuffer, EveryElementTypeWritesItsTargetBytes) {
  // The eleven values take 35 bytes, so the buffer has to grow while they are written: the first
  // four end at 1 + 8 + 4 + 4 = 17, past the initial 16. Bytes written before a growth must
  // survive it.
  DynamicBuffer buffer(16);
  const bool b = true;
  const double d = 1.0;
  const float f = -2.0f;
  const ULong32 ul = 0x01020304u;
  const unsigned int ui = 0xA1B2C3D4u;
  const unsigned short us = 0xBEEF;
  const unsigned char uc = 0x7F;
  const Long32 l = -2;
  const int i = 0x11223344;
  const short s = -3;
  const char c = 'z';
  EXPECT_EQ(buffer.Write(&b, 1), 1);
  EXPECT_EQ(buffer.Write(&d, 1), 1);
  EXPECT_EQ(buffer.Write(&f, 1), 1);
  EXPECT_EQ(buffer.Write(&ul, 1), 1);
  EXPECT_EQ(buffer.Write(&ui, 1), 1);
  EXPECT_EQ(buffer.Write(&us, 1), 1);
  EXPECT_EQ(buffer.Write(&uc, 1), 1);
  EXPECT_EQ(buffer.Write(&l, 1), 1);
  EXPECT_EQ(buffer.Write(&i, 1), 1);
  EXPECT_EQ(buffer.Write(&s, 1), 1);
  EXPECT_EQ(buffer.Write(&c, 1), 1);
  // Values are packed without alignment padding (the double starts at offset 1) and stored low
  // byte first.
  const std::vector<uint8_t> expected = {
      0x01,                                            // bool
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // double 1.0
      0x00, 0x00, 0x00, 0xC0,                          // float -2.0
      0x04, 0x03, 0x02, 0x01,                          // unsigned long
      0xD4, 0xC3, 0xB2, 0xA1,                          // unsigned int
      0xEF, 0xBE,                                      // unsigned short
      0x7F,                                            // unsigned char
      0xFE, 0xFF, 0xFF, 0xFF,                          // long -2
      0x44, 0x33, 0x22, 0x11,                          // int
      0xFD, 0xFF,                                      // short -3
      'z',                                             // char
  };
  EXPECT_EQ(Bytes(buffer), expected);

  // The writes left the position at the end, 35, where a read would give nothing.
  buffer.SetPosition(0);
  bool rb;
  double rd;
  float rf;
  ULong32 rul;
  unsigned int rui;
  unsigned short rus;
  unsigned char ruc;
  Long32 rl;
  int ri;
  short rs;
  char rc;
  EXPECT_EQ(buffer.Read(&rb, 1) + buffer.Read(&rd, 1) + buffer.Read(&rf, 1) + buffer.Read(&rul, 1) +
                buffer.Read(&rui, 1) + buffer.Read(&rus, 1) + buffer.Read(&ruc, 1) +
                buffer.Read(&rl, 1) + buffer.Read(&ri, 1) + buffer.Read(&rs, 1) +
                buffer.Read(&rc, 1),
            11);
  EXPECT_EQ(rd, 1.0);
  EXPECT_EQ(static_cast<uint32_t>(rul), 0x01020304u);
  EXPECT_EQ(static_cast<int32_t>(rl), -2);
  EXPECT_EQ(rs, -3);
  EXPECT_EQ(rc, 'z');
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
}

// One table for every element type: {size, position, count} and the whole elements a read
// gives for element sizes 1, 2, 4 and 8. The position advances by those elements' bytes and
// stays where it was when nothing is read.
struct ClampCase {
  int32_t size;
  int32_t position;
  int32_t count;
  int32_t expected[4];  // element size 1, 2, 4, 8
};
// A new row must keep size within the 64 bytes of the test's source and its expected counts within
// the 16 elements of the destination array.
const ClampCase kClampCases[] = {
    {10, 0, 3, {3, 3, 2, 1}},           // three ints from 10 bytes: 2, 2 bytes left
    {10, 7, 5, {3, 1, 0, 0}},           // five chars from 3 bytes: 3
    {10, 2, 4, {4, 4, 2, 1}},           //
    {16, 0, 2, {2, 2, 2, 2}},           //
    {10, 10, 1, {0, 0, 0, 0}},          // at the end
    {10, 11, 1, {0, 0, 0, 0}},          // beyond the end
    {10, 0, 0, {0, 0, 0, 0}},           // nothing asked
    {10, 0, -1, {0, 0, 0, 0}},          // a negative count reads nothing
    {16, 8, 0x7FFFFFFF, {8, 4, 2, 1}},  // count x size far beyond 32 bits
    {0, 0, 4, {0, 0, 0, 0}},            // empty
};

// Maps an element size to its column in ClampCase::expected. Any size other than 1, 2 or 4 lands
// in the last column, so a type of another size would need a column of its own.
int SizeIndex(int elementSize) {
  return elementSize == 1 ? 0 : elementSize == 2 ? 1 : elementSize == 4 ? 2 : 3;
}

// The fixture is empty: it only carries the element type, so that the one test body below is
// instantiated for each entry of ElementTypes.
template <class T>
class BufferClamping : public ::testing::Test {};

typedef ::testing::Types<bool, double, float, ULong32, unsigned int, unsigned short, unsigned char,
                         Long32, int, short, char>
    ElementTypes;
TYPED_TEST_SUITE(BufferClamping, ElementTypes);

// Runs each row through a filled DynamicBuffer and then through a StaticBuffer over the same
// bytes. With {10, 7, 5} and short, 3 bytes are left, so 3 / 2 = 1 element is read and the
// position goes to 7 + 2 = 9, leaving the odd byte unread.
TYPED_TEST(BufferClamping, ReadsGiveWholeElementsWithinTheData) {
  const int e = static_cast<int>(sizeof(TypeParam));
  std::vector<uint8_t> source(64);
  // Only 0 and 1 are used because the bytes are also read as bool, which has no other valid
  // values.
  for (size_t i = 0; i < source.size(); i++) source[i] = static_cast<uint8_t>(i % 2);
  for (const ClampCase& c : kClampCases) {
    const int32_t expected = c.expected[SizeIndex(e)];
    TypeParam elements[16];
    // 0xAA occurs nowhere in source, so an element that Read counted but did not fill fails the
    // comparison below.
    std::memset(elements, 0xAA, sizeof(elements));

    DynamicBuffer dynamic(8);
    // Written as unsigned char, so that the count is the row's size in bytes whatever TypeParam
    // is.
    dynamic.Write(reinterpret_cast<const unsigned char*>(source.data()), c.size);
    // A position beyond the data is accepted and kept: the row with position 11 and size 10 still
    // expects 11 after its empty read.
    dynamic.SetPosition(static_cast<uint32_t>(c.position));
    EXPECT_EQ(dynamic.Read(elements, c.count), expected)
        << "size " << c.size << " position " << c.position << " count " << c.count;
    EXPECT_EQ(dynamic.GetPosition(), static_cast<uint32_t>(c.position + expected * e));
    if (expected > 0) {
      EXPECT_EQ(std::memcmp(elements, source.data() + c.position, expected * e), 0);
    }

    StaticBuffer view(source.data(), c.size);
    view.SetPosition(c.position);
    EXPECT_EQ(view.Read(elements, c.count), expected);
    EXPECT_EQ(view.GetPosition(), c.position + expected * e);
  }
  // The view's position is signed, so it can lie before the start. Such a read must give nothing
  // and leave -1 in place, where an end check alone would let it through.
  StaticBuffer view(source.data(), 8);
  view.SetPosition(-1);
  TypeParam element;
  EXPECT_EQ(view.Read(&element, 1), 0);
  EXPECT_EQ(view.GetPosition(), -1);
}

TEST(DynamicBuffer, FirstWriteAllocatesTheInitialCapacityAndGrowthDoubles) {
  // Construction only records the initial capacity; the storage comes with the first write.
  DynamicBuffer buffer(1024);
  EXPECT_EQ(buffer.GetData(), nullptr);
  char text[1100] = {};
  buffer.Write(text, 10);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  // 10 + 1014 fills the 1024 bytes exactly, which must not trigger growth; the single byte after
  // it does.
  buffer.Write(text, 1014);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  buffer.Write(text, 1);
  EXPECT_EQ(buffer.GetCapacity(), 2048u);
  // Clear(true) gives up the storage, and the next write starts again from the initial 1024, not
  // from the 2048 reached before. Clear(false) further down drops the contents but keeps the
  // storage.
  buffer.Clear(true);
  EXPECT_EQ(buffer.GetData(), nullptr);
  buffer.Write(text, 1);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  buffer.Clear(false);
  EXPECT_EQ(buffer.GetSize(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
}

// Doubling alone would leave a capacity of 0 at 0. Just the lower bound is checked, 5 ints x 4
// bytes = 20, so the growth step stays free to round up.
TEST(DynamicBuffer, ACapacityOfZeroStillGrows) {
  DynamicBuffer buffer(0);
  const int values[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(buffer.Write(values, 5), 5);
  EXPECT_GE(buffer.GetCapacity(), 20u);
  EXPECT_EQ(buffer.GetSize(), 20u);
}

TEST(DynamicBuffer, WritesInsideOverwriteAndPastTheEndZeroFill) {
  DynamicBuffer buffer(4);
  buffer.Write("abcdefgh", 8);
  buffer.SetPosition(2);
  buffer.Write("XY", 2);
  EXPECT_EQ(buffer.GetSize(), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), 8), "abXYefgh");

  // Shrink, then write beyond the end: the bytes in between were written before and must read
  // as zero now.
  buffer.SetSize(3);
  // The overwrite ended at position 4, outside the new size of 3, so SetSize pulled it back.
  EXPECT_EQ(buffer.GetPosition(), 3u);
  buffer.SetPosition(6);
  // Offsets 3 to 5 held 'Y', 'e' and 'f' before the shrink; without the zero fill they would show
  // up again here.
  buffer.Write("Z", 1);
  EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>({'a', 'b', 'X', 0, 0, 0, 'Z'}));

  // A growing SetSize zero-fills too.
  buffer.SetSize(1);
  buffer.SetSize(5);
  EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>({'a', 0, 0, 0, 0}));
  EXPECT_EQ(buffer.GetPosition(), 1u);
}

TEST(DynamicBuffer, AWriteThatWouldEndPastTheLargestSizeWritesNothing) {
  FakePlatform platform;
  DynamicBuffer buffer(16);
  buffer.Write("abc", 3);
  // Two ints take 8 bytes, so this write would end at 0x80000006, beyond the signed 32-bit range.
  // Placing the position that far out allocates nothing by itself; the capacity is still 16 below.
  buffer.SetPosition(0x7FFFFFFE);
  const int two[2] = {1, 2};
  EXPECT_EQ(buffer.Write(two, 2), 0);
  buffer.SetPosition(0xFFFFFFF0u);
  EXPECT_EQ(buffer.Write(two, 2), 0);  // position + bytes would wrap in 32 bits
  EXPECT_EQ(buffer.GetSize(), 3u);
  EXPECT_EQ(buffer.GetCapacity(), 16u);
  // Refusing an oversized write is an ordinary result of 0, not a fatal error as a failed
  // allocation is.
  EXPECT_TRUE(platform.os->GetFatalErrors().empty());
  buffer.SetSize(0x80000000u);
  EXPECT_EQ(buffer.GetSize(), 3u);
}

TEST(DynamicBuffer, SetSizeMovesThePositionBack) {
  DynamicBuffer buffer(8);
  buffer.Write("abcdef", 6);
  buffer.SetSize(4);
  EXPECT_EQ(buffer.GetPosition(), 4u);
  char read[4];
  buffer.SetPosition(0);
  // Ten are asked for but the size is 4, so the read stays inside the four-byte array.
  EXPECT_EQ(buffer.Read(read, 10), 4);
}

TEST(DynamicBuffer, CopiesAndSelfAssignment) {
  DynamicBuffer buffer(4);
  buffer.Write("hello", 5);
  DynamicBuffer copy(buffer);
  EXPECT_EQ(Bytes(copy), Bytes(buffer));
  EXPECT_NE(copy.GetData(), buffer.GetData());
  DynamicBuffer assigned(2);
  assigned.Write("x", 1);
  assigned = buffer;
  EXPECT_EQ(Bytes(assigned), Bytes(buffer));
  // Assignment takes over the position with the bytes: 5, where the source stood after writing
  // "hello".
  EXPECT_EQ(assigned.GetPosition(), 5u);
  DynamicBuffer& alias = buffer;
  buffer = alias;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), 5), "hello");
  DynamicBuffer empty(4);
  DynamicBuffer emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetData(), nullptr);
}

// The buffers are filled first, since allocations fail only while the FailingAllocator lives. Each
// of the five calls in its scope reports one fatal error to the fake OS and returns, leaving its
// target as it was.
TEST(DynamicBuffer, AllocationFailuresAreFatalAndChangeNothing) {
  FakePlatform platform;
  DynamicBuffer buffer(4);
  buffer.Write("abcd", 4);
  DynamicBuffer other(4);
  other.Write("zz", 2);
  DynamicBuffer fresh(4);
  {
    FailingAllocator failing;
    EXPECT_EQ(buffer.Write("e", 1), 0);  // growth: reallocation
    EXPECT_EQ(fresh.Write("e", 1), 0);   // first storage
    DynamicBuffer copy(buffer);
    EXPECT_EQ(copy.GetSize(), 0u);
    // A failed assignment must keep the target's old bytes, so "zz" is still expected afterwards.
    other = buffer;
    buffer.SetCapacity(64);
  }
  EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>({'a', 'b', 'c', 'd'}));
  EXPECT_EQ(buffer.GetCapacity(), 4u);
  EXPECT_EQ(Bytes(other), std::vector<uint8_t>({'z', 'z'}));
  EXPECT_EQ(fresh.GetData(), nullptr);

  // One entry per failing call, in the order of the calls above: growth, first storage, copy,
  // assignment, SetCapacity. Text and line number must both equal what DynamicBuffer passes to the
  // report.
  struct Expected {
    const char* message;
    int line;
  } expected[] = {
      {"Allocation failed when reallocating memory for dynamic buffer", 404},
      {"Allocation failed when allocating memory for dynamic buffer", 388},
      {"Allocation failed when allocating memory for dynamic buffer", 50},
      {"Allocation failed when allocating memory for dynamic buffer", 83},
      {"Reallocation failed when allocating memory for dynamic buffer", 162},
  };
  const std::vector<FakeOS::Report>& fatal = platform.os->GetFatalErrors();
  // Stops the test on a wrong count, because the loop indexes five reports.
  ASSERT_EQ(fatal.size(), 5u);
  for (size_t i = 0; i < 5; i++) {
    EXPECT_EQ(fatal[i].message, expected[i].message) << i;
    EXPECT_EQ(fatal[i].file, "DynamicBuffer") << i;
    EXPECT_EQ(fatal[i].line, expected[i].line) << i;
  }
}

TEST(DynamicBuffer, SetCapacityOnlyGrows) {
  DynamicBuffer buffer(8);
  buffer.SetCapacity(4);
  EXPECT_EQ(buffer.GetCapacity(), 8u);
  // Before the first write this changes just the figure; the write below then allocates 100 bytes
  // at once instead of the initial 8.
  buffer.SetCapacity(100);
  EXPECT_EQ(buffer.GetCapacity(), 100u);
  EXPECT_EQ(buffer.GetData(), nullptr);
  buffer.Write("a", 1);
  EXPECT_EQ(buffer.GetCapacity(), 100u);
  buffer.SetCapacity(200);
  EXPECT_EQ(buffer.GetCapacity(), 200u);
  EXPECT_EQ(buffer.GetData()[0], 'a');
}

// The view holds the buffer's own pointer, so the buffer has to outlive it. Its size is in bytes
// (3 shorts, 6 bytes) and its position starts at 0, although the buffer's own stands at 6 after
// the write.
TEST(StaticBuffer, ViewsADynamicBufferWithoutCopying) {
  DynamicBuffer buffer(8);
  const short values[3] = {10, -20, 30};
  buffer.Write(values, 3);
  StaticBuffer view(buffer);
  EXPECT_EQ(view.GetData(), buffer.GetData());
  EXPECT_EQ(view.GetSize(), 6);
  EXPECT_EQ(view.GetPosition(), 0);
  short read[3];
  EXPECT_EQ(view.Read(read, 3), 3);
  EXPECT_EQ(read[1], -20);
  EXPECT_EQ(view.Read(read, 1), 0);
}

}  // namespace

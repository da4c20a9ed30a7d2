#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveManager.h"
#include "Asset.h"
#include "FakePlatform.h"
#include "StaticBuffer.h"
#include "XmlListener.h"
#include "YamlListener.h"
#include "zelpack.h"

namespace {

typedef std::vector<std::string> Log;

std::string Text(StringId id) {
  return id.IsNull() ? "~" : id.GetString();
}

// Writes each call as "<label> <call> <arguments>"; OnElement answers with the listener
// chosen for that element name (itself when none is set, null for "silent").
class XmlRecorder : public XmlListener {
 public:
  XmlRecorder(const char* label, Log* log) : label(label), log(log), child(nullptr) {}

  void SetChild(XmlListener* listener) { child = listener; }

  XmlListener* OnElement(StringId name, const XmlAttributes& attributes) override {
    std::string line = label + " element " + Text(name);
    for (int32_t i = 0; i < attributes.GetCount(); i++) {
      line += " " + Text(attributes.GetName(i)) + "=" + attributes.GetValue(i).AsString();
    }
    log->push_back(line);
    if (Text(name) == "silent") {
      return nullptr;
    }
    return child ? child : this;
  }
  void OnElementEnd(StringId name) override { log->push_back(label + " end " + Text(name)); }
  void OnAttribute(StringId name, const Variant& value) override {
    log->push_back(label + " attribute " + Text(name) + "=" + value.AsString());
  }
  void OnText(StringId elementName, const char* text) override {
    log->push_back(label + " text " + Text(elementName) + " [" + text + "]");
  }

 private:
  std::string label;
  Log* log;
  XmlListener* child;
};

Log ReadXml(const std::string& document) {
  Log log;
  XmlRecorder root("root", &log);
  XmlRecorder child("child", &log);
  root.SetChild(&child);
  StaticBuffer buffer(document.data(), static_cast<int32_t>(document.size()));
  Asset asset(&buffer);
  root.Load(asset);
  return log;
}

TEST(XmlListener, EachChildGoesToTheListenerItsParentChose) {
  const Log log = ReadXml(
      "<doc a=\"1\"><one x=\"1\">t1</one><silent y=\"2\"><inner z=\"3\"/>hidden</silent>"
      "<three/></doc>");
  const Log expected = {
      "root attribute a=1",      "root element one x=1",
      "child attribute x=1",     "child text one [t1]",
      "child end one",           "root end one",
      "root element silent y=2",
      "root end silent",  // the parent still hears the silenced child's end
      "root element three",      "child end three",
      "root end three",          "root end doc",
  };
  EXPECT_EQ(log, expected);
}

TEST(XmlListener, TextIsDeliveredOnceAtTheElementsEnd) {
  Log log;
  XmlRecorder root("root", &log);
  const std::string document = "<a>one<b/>two &amp; three</a>";
  StaticBuffer buffer(document.data(), static_cast<int32_t>(document.size()));
  Asset asset(&buffer);
  root.Load(asset);
  const Log expected = {
      "root element b",
      "root end b",
      "root end b",  // its own end, then its parent's
      "root text a [onetwo & three]",
      "root end a",
  };
  EXPECT_EQ(log, expected);
}

TEST(XmlListener, CommentsAndDeclarationsAreSkipped) {
  const Log log = ReadXml("<?xml version=\"1.0\"?><!-- note --><r><e k=\"v\"/><![CDATA[x]]></r>");
  const Log expected = {"root element e k=v", "child attribute k=v", "child end e", "root end e",
                        "root end r"};
  EXPECT_EQ(log, expected);
}

// Documents that end inside a tag, a comment or an instruction: the parser's scans for the
// closing characters must stop inside the document's buffer (these once ran past it). Which
// calls the parser's recovery gives is its own affair; the reading must end.
TEST(XmlListener, DocumentsCutInsideAConstructEndQuietly) {
  struct Case {
    const char* what;
    std::string document;
  } cases[] = {
      {"an attribute list", std::string("<a><d y=\"1\"\0\0\0\x1e/a>", 17)},
      {"an attribute without value", "<a x"},
      {"a comment with many '<'", "<a><!-- " + std::string(300, '<')},
      {"an instruction", "<a><?pi never closed"},
      {"a closing tag", "<a>text</a"},
      {"a tag of a UTF-16 document", std::string("\xff\xfe<\0a\0 \0x\0", 10)},
      {"a tag of a UTF-32 document", std::string("\0\0\xfe\xff\0\0\0<\0\0\0b", 12)},
      {"an empty document", ""},
      // "<!" constructs that end before their text begins.
      {"a character section ending early", "<a><![CDAw]]></a>"},
      {"an empty declaration", "<a><!></a>"},
      {"a comment ending early", "<a><!--></a>"},
      {"a nested comment ending early", "<a><!<>></a>"},
  };
  for (const Case& c : cases) {
    EXPECT_LE(ReadXml(c.document).size(), 4u) << c.what;
  }
  EXPECT_EQ(ReadXml("<a>text</a"), Log({"root text a [text]", "root end a"}));
  EXPECT_EQ(ReadXml("<a>x<!>y</a>"), Log({"root text a [x   y]", "root end a"}));
}

// The same document written with a byte-order mark in 16- or 32-bit units reads as in UTF-8,
// characters outside the first 128 (one beyond 16 bits) included.
std::string Wide(const std::u32string& text, int unitBytes, bool bigEndian) {
  std::vector<uint32_t> units = {0xFEFF};
  for (char32_t c : text) {
    if (unitBytes == 2 && c >= 0x10000) {
      units.push_back(0xD800 + ((c - 0x10000) >> 10));
      units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units.push_back(c);
    }
  }
  std::string bytes;
  for (uint32_t unit : units) {
    for (int i = 0; i < unitBytes; i++) {
      const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
      bytes += static_cast<char>((unit >> shift) & 0xFF);
    }
  }
  return bytes;
}

TEST(XmlListener, DocumentsInWideUnitsReadAsInUtf8) {
  const std::u32string text = U"<doc name=\"caf\u00e9 \U0001F600\"><one>x\u20acy</one></doc>";
  const Log expected =
      ReadXml("<doc name=\"caf\xc3\xa9 \xf0\x9f\x98\x80\"><one>x\xe2\x82\xacy</one></doc>");
  ASSERT_EQ(expected.size(), 6u);
  struct Case {
    const char* name;
    int unitBytes;
    bool bigEndian;
  } cases[] = {
      {"UTF-16LE", 2, false}, {"UTF-16BE", 2, true}, {"UTF-32LE", 4, false}, {"UTF-32BE", 4, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadXml(Wide(text, c.unitBytes, c.bigEndian)), expected) << c.name;
  }
  // An unpaired surrogate becomes U+FFFD; a last half unit is dropped.
  std::string broken =
      Wide(U"<a>", 2, false) + std::string("\x00\xd8", 2) + Wide(U"</a>", 2, false).substr(2) + "x";
  EXPECT_EQ(ReadXml(broken), Log({"root text a [\xef\xbf\xbd]", "root end a"}));
}

TEST(XmlListener, AnAssetThatDoesNotOpenGivesNoCalls) {
  FakePlatform platform;
  Log log;
  XmlRecorder root("root", &log);
  Asset missing("missing.xml");
  root.Load(missing);
  EXPECT_TRUE(log.empty());
}

// The parser asks for the whole document in one read; a device that gives less leaves the
// rest zero-filled, so only the bytes really read are parsed.
TEST(XmlListener, AShortReadParsesWhatWasRead) {
  FakePlatform platform;
  platform.fileSystem->AddFile("doc.xml", "<a><b/></a>");
  platform.fileSystem->SetReadLimit(5);
  Log log;
  XmlRecorder root("root", &log);
  Asset asset("doc.xml");
  root.Load(asset);
  // What the parser makes of a cut document is its own affair; no byte beyond the cut may
  // reach a listener.
  ASSERT_FALSE(log.empty());
  for (const std::string& line : log) {
    EXPECT_TRUE(line == "root element a" || line == "root element b") << line;
  }
}

TEST(XmlListener, ReadsFromAnArchiveEntry) {
  FakePlatform platform;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(zelpack::write_archive(
      zelpack::make_folder("data", {zelpack::make_file("font.xml", "<f><c code=\"65\"/></f>")}),
      &bytes, &error));
  ArchiveManager manager;
  manager.MountArchiveFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
  Log log;
  XmlRecorder root("root", &log);
  Asset asset("data/FONT.xml");
  root.Load(asset);
  const Log expected = {"root element c code=65", "root attribute code=65", "root end c",
                        "root end c", "root end f"};
  EXPECT_EQ(log, expected);
}

// Writes each call; OnBeginNode answers null for the key "skip".
class YamlRecorder : public YamlListener {
 public:
  explicit YamlRecorder(Log* log) : log(log) {}

  YamlListener* OnBeginNode(StringId key, bool isSequence) override {
    log->push_back("begin " + Text(key) + (isSequence ? " sequence" : " mapping"));
    return Text(key) == "skip" ? nullptr : this;
  }
  void OnEndNode(StringId key, bool isSequence) override {
    log->push_back("end " + Text(key) + (isSequence ? " sequence" : " mapping"));
  }
  void OnValue(StringId key, const Variant& value) override {
    log->push_back("value " + Text(key) + "=" + value.AsString());
  }

 private:
  Log* log;
};

struct YamlResult {
  bool loaded;
  Log log;
};

YamlResult ReadYaml(const std::string& document) {
  YamlResult result;
  YamlRecorder recorder(&result.log);
  StaticBuffer buffer(document.data(), static_cast<int32_t>(document.size()));
  Asset asset(&buffer);
  result.loaded = recorder.Load(asset);
  return result;
}

TEST(YamlListener, CallSequences) {
  struct Case {
    const char* what;
    const char* document;
    bool loaded;
    Log calls;
  } cases[] = {
      {"one pair", "a: 1\n", true, {"begin ~ mapping", "value a=1", "end ~ mapping"}},
      {"a lone scalar", "just text\n", false, {}},
      {"an empty document", "", false, {}},
      {"scalars of a sequence under a key",
       "items: [x, y]\n",
       true,
       {"begin ~ mapping", "begin items sequence", "value items=x", "value items=y",
        "end items sequence", "end ~ mapping"}},
      {"a top-level sequence",
       "- 1\n- 2\n",
       true,
       {"begin ~ sequence", "value ~=1", "value ~=2", "end ~ sequence"}},
      {"collections inside a sequence",
       "list: [a, [b], {k: v}]\n",
       true,
       {"begin ~ mapping", "begin list sequence", "value list=a", "begin ~ sequence", "value ~=b",
        "end ~ sequence", "begin ~ mapping", "value k=v", "end ~ mapping", "end list sequence",
        "end ~ mapping"}},
      {"nested mappings",
       "sound:\n  name: jump\n  volume: 0.5\nnext: 2\n",
       true,
       {"begin ~ mapping", "begin sound mapping", "value name=jump", "value volume=0.5",
        "end sound mapping", "value next=2", "end ~ mapping"}},
      {"a silenced node",
       "skip: {a: 1, b: [1, 2]}\nkeep: 2\n",
       true,
       {"begin ~ mapping", "begin skip mapping", "value keep=2", "end ~ mapping"}},
      {"an alias drops its key",
       "a: &x 1\nb: *x\nc: 2\n",
       true,
       {"begin ~ mapping", "value a=1", "value c=2", "end ~ mapping"}},
      {"a parser error keeps the calls made",
       "a: 1\nb: [1, 2\n",
       false,
       {"begin ~ mapping", "value a=1", "begin b sequence", "value b=1"}},
      // A value left over after a complex key is dropped at the mapping's end, so the outer
      // mapping still gets its own end and later pairs.
      {"a complex key",
       "outer: {? [a, b] : c}\nafter: 1\n",
       true,
       {"begin ~ mapping", "begin outer mapping", "begin ~ sequence", "value outer=a",
        "value outer=b", "end outer sequence", "end outer mapping", "value after=1",
        "end ~ mapping"}},
  };
  for (const Case& c : cases) {
    const YamlResult result = ReadYaml(c.document);
    EXPECT_EQ(result.loaded, c.loaded) << c.what;
    EXPECT_EQ(result.log, c.calls) << c.what;
  }
}

// A listener that returns null for a node is never called for it: its end, its pairs and the
// items of a silenced sequence reach nobody.
TEST(YamlListener, NullListenersAreSkipped) {
  Log log;
  class RootOnly : public YamlRecorder {
   public:
    explicit RootOnly(Log* log) : YamlRecorder(log) {}
    YamlListener* OnBeginNode(StringId key, bool isSequence) override {
      YamlRecorder::OnBeginNode(key, isSequence);
      return nullptr;
    }
  } recorder(&log);
  const std::string document = "- [1, 2]\n- {a: b}\n- 3\n";
  StaticBuffer buffer(document.data(), static_cast<int32_t>(document.size()));
  Asset asset(&buffer);
  EXPECT_TRUE(recorder.Load(asset));
  EXPECT_EQ(log, Log({"begin ~ sequence"}));
}

TEST(YamlListener, ReadsThroughShortReadsOfAFile) {
  FakePlatform platform;
  platform.fileSystem->AddFile("sounds.yaml", "sounds:\n  - jump\n  - hit\n");
  platform.fileSystem->SetReadLimit(3);
  Log log;
  YamlRecorder recorder(&log);
  Asset asset("sounds.yaml");
  EXPECT_TRUE(recorder.Load(asset));
  EXPECT_EQ(log, Log({"begin ~ mapping", "begin sounds sequence", "value sounds=jump",
                      "value sounds=hit", "end sounds sequence", "end ~ mapping"}));
  Asset missing("missing.yaml");
  EXPECT_FALSE(recorder.Load(missing));
}

// Attribute and scalar values own their texts: copies stay valid after the source goes.
TEST(XmlAttributes, LookupAndCopies) {
  XmlAttributes attributes;
  attributes.Add(StringId("name"), Variant("first"));
  attributes.Add(StringId("NAME"), Variant("second"));
  attributes.Add(StringId("size"), Variant("8"));
  EXPECT_EQ(attributes.GetCount(), 3);
  EXPECT_EQ(attributes.Find(StringId("Name")), 0);
  EXPECT_STREQ(attributes.Get(StringId("name")).AsString(), "first");
  EXPECT_EQ(attributes.Get(StringId("size")).AsInt(), 8);
  EXPECT_EQ(attributes.Find(StringId("missing")), -1);
  EXPECT_EQ(attributes.Get(StringId("missing")).GetType(), Variant::kEmpty);
  EXPECT_TRUE(attributes.GetName(3).IsNull());
  EXPECT_EQ(attributes.GetValue(-1).GetType(), Variant::kEmpty);
  XmlAttributes copy(attributes);
  attributes = XmlAttributes();
  EXPECT_STREQ(copy.GetValue(1).AsString(), "second");
  const Variant none(static_cast<const char*>(nullptr));
  Variant copied(none);
  EXPECT_EQ(copied.GetType(), Variant::kEmpty);
}

}  // namespace

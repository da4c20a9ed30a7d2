// The conversations: who speaks in what order, the lines the game's story fixes, and every
// line shown in the text box as the game shows it (the generated font, the game's wrap
// widths) within five lines of the box.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DialogueScript.h"
#include "FontFixture.h"
#include "Sprite_Text.h"

namespace {

// Pairs an exchange with the name that failure traces show and that the speaker table below uses
// as its key. It refers to the exchange without copying it.
struct Named {
  const char* name;
  const DialogueExchange& exchange;
};

const Named kExchanges[] = {
    {"arrival", kArrivalExchange}, {"Lantern", kLanternExchange}, {"Jester", kJesterExchange},
    {"Croc", kCrocExchange},       {"Brain", kBrainExchange},
};

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// may hold.
std::string Lower(const char* text) {
  std::string out;
  for (const char* c = text; *c; c++) out += static_cast<char>(std::tolower((unsigned char)*c));
  return out;
}

TEST(TarnbyDialogue, ExchangesHaveTheirSpeakersInOrder) {
  // P stands for Player, to keep the rows short. An exchange added to kExchanges needs a row here
  // too, because the lookup with at() throws on a missing name.
  const std::map<std::string, std::vector<std::string>> speakers = {
      {"arrival", {"P", "P"}},
      {"Lantern", {"P", "Lantern", "Lantern", "Lantern", "P", "Lantern", "P"}},
      {"Jester", {"P", "Jester", "P", "Jester", "P", "Jester", "Jester", "Jester", "P", "P"}},
      {"Croc", {"P", "Croc", "P", "Croc", "P", "Croc", "P", "Croc", "P", "Croc", "P"}},
      {"Brain",
       {"P", "Brain", "P", "Brain", "P", "Brain", "Brain", "P", "Brain", "Brain", "Brain", "P", "P",
        "Brain", "Pause", "EndGame"}},
  };
  for (const Named& n : kExchanges) {
    SCOPED_TRACE(n.name);
    std::vector<std::string> got;
    for (int i = 0; i < n.exchange.count; i++) {
      const std::string s = n.exchange.lines[i].speaker;
      got.push_back(s == "Player" ? "P" : s);
      // Only the pseudo-speakers go without a text.
      const bool pseudo = s == "Pause" || s == "EndGame";
      // Checks both directions: a pseudo-speaker with a text fails, and so does a real speaker
      // without one.
      EXPECT_EQ(n.exchange.lines[i].text == nullptr, pseudo) << i;
    }
    EXPECT_EQ(got, speakers.at(n.name));
  }
}

TEST(TarnbyDialogue, TheFixedLinesStandAsWritten) {
  const struct {
    const DialogueExchange& exchange;
    int index;
    const char* text;
  } cases[] = {
      {kArrivalExchange, 0,
       "\nWow, that was an interesting ride! Well, at least I arrived here in one piece."},
      {kArrivalExchange, 1, "\n\nWherever 'here' is."},
      {kLanternExchange, 0, "\nGreetings, friend. Could you tell me where I am?"},
      {kJesterExchange, 0, "\nHello there. Could you tell me where I am?"},
      {kCrocExchange, 0, "\nOh, another one. Any chance you could tell me where I am?"},
      {kBrainExchange, 0, "\nAnd what are YOU supposed to be?"},
  };
  for (const auto& c : cases) {
    // Stops the test before an index past the end is read.
    ASSERT_LT(c.index, c.exchange.count);
    EXPECT_STREQ(c.exchange.lines[c.index].text, c.text);
  }
}

TEST(TarnbyDialogue, TextsOpenWithOneOrTwoLineBreaksAndNoneRepeats) {
  // Texts are interned without regard to case: two lines equal but for case would be one.
  std::map<std::string, std::string> seen;
  // The map spans all the exchanges, so a text repeated in another conversation is caught as well.
  for (const Named& n : kExchanges) {
    for (int i = 0; i < n.exchange.count; i++) {
      const char* text = n.exchange.lines[i].text;
      if (!text) continue;
      SCOPED_TRACE(text);
      // Counts the leading line breaks: 2 for a text that opens with two of them. The checks below
      // then look at what follows.
      const size_t breaks = std::strspn(text, "\n");
      EXPECT_GE(breaks, 1u);
      EXPECT_LE(breaks, 2u);
      EXPECT_GT(std::strlen(text), breaks + 3);
      EXPECT_EQ(std::strchr(text + breaks, '\n'), nullptr);  // the box wraps the rest
      const std::string where = std::string(n.name) + " " + std::to_string(i);
      // When the text is already there, emplace leaves the map as it was and returns the earlier
      // entry, so the message names the place of the first use.
      const auto inserted = seen.emplace(Lower(text), where);
      EXPECT_TRUE(inserted.second) << "also " << inserted.first->second;
    }
  }
}

TEST_F(GameFont, EveryLineFitsTheTextBoxInFiveLines) {
  FontHandle font(kFontPath);
  const int size = font.GetFont()->GetSize();
  ASSERT_GT(size, 0);
  const int lineSpacing = 2;
  const int boxLines = 5;
  Bitmap_16bit screen(320, 200);
  int index = 0;
  for (const Named& n : kExchanges) {
    for (int i = 0; i < n.exchange.count; i++) {
      const DialogueLine& line = n.exchange.lines[i];
      if (!line.text) continue;
      SCOPED_TRACE(line.text);
      // The characters' text sits at x 48 and wraps at 170, the player's at x 88 at 180.
      const bool player = std::strcmp(line.speaker, "Player") == 0;
      const int x = player ? 88 : 48;
      // The wrap is a width counted from x, not a screen column: the player's text may reach 88 +
      // 180 = 268, the others' 48 + 170 = 218.
      const int wrap = player ? 180 : 170;
      const int y = 37;
      Sprite_Text text(nullptr);
      text.SetFont(font);
      text.SetWrap(wrap, lineSpacing);
      text.SetColor(player ? 0xF7DE : 0xEF52);
      text.SetPosition(static_cast<float>(x), static_cast<float>(y));
      text.SetText(line.text);
      // With a font size of 9 the limit is 5 * (9 + 2) = 55 pixels. This tests the height the
      // sprite reports; the pixel scan below tests what it really draws.
      EXPECT_LE(text.GetTextHeight(), boxLines * (size + lineSpacing));

      // One screen serves all the lines, so the previous text must go before the next is measured.
      Clear(screen);
      text.Render(&screen);
      // The bounds start inside out, so the first drawn pixel sets them. If nothing is drawn,
      // right stays at -1 and the assertion after the scan fails.
      int left = 320, right = -1, bottom = -1;
      for (int py = 0; py < 200; py++) {
        for (int px = 0; px < 320; px++) {
          if (screen.GetPixelColor(px, py, Transformation::None) == kBackground) continue;
          left = std::min(left, px);
          right = std::max(right, px);
          bottom = std::max(bottom, py);
        }
      }
      ASSERT_GE(right, 0);
      // The outline may reach a pixel or two past the pen's range.
      EXPECT_GE(left, x - 2);
      EXPECT_LE(right, x + wrap + 2);
      EXPECT_LT(bottom, y + boxLines * (size + lineSpacing));
      // Saves pictures of the first eight lines alone, as line1.png to line8.png; the index has
      // already moved on when the name is built.
      if (index++ < 8) {
        SavePicture(screen,
                    std::string(TARNBY_TEST_OUTPUT) + "/line" + std::to_string(index) + ".png");
      }
    }
  }
}

}  // namespace

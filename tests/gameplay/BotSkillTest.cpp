// BotSkill: the command line's skill read into a kind of bot, and a person's traits growing with skill.
#include "gameplay/BotSkill.h"

#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

namespace {

using Kel::BotSkill;

TEST(BotSkill, TheCommandLinesSkillPicksTheBot) {
  struct Case {
    const char* text;
    BotSkill::Kind kind;
    const char* name;
  };
  for (const Case& c :
       {Case{"1", BotSkill::Kind::Perfect, "1"}, Case{"0.5", BotSkill::Kind::Person, "0.5"},
        Case{"0", BotSkill::Kind::Person, "0"}, Case{"hold", BotSkill::Kind::Holder, "hold"}}) {
    SCOPED_TRACE(c.text);
    float level = -1;
    bool holds = false;
    ASSERT_TRUE(engine::ParseBotSkill(c.text, level, holds));
    const BotSkill skill = BotSkill::Of(level, holds);
    EXPECT_EQ(skill.kind, c.kind);
    EXPECT_EQ(skill.Name(), c.name);
  }
  for (const char* bad : {"", "1.01", "-0.2", "nan", "inf", "holder", "0.5x"}) {
    float level = 0;
    bool holds = false;
    EXPECT_FALSE(engine::ParseBotSkill(bad, level, holds)) << bad;
  }
}

TEST(BotSkill, ABetterPlayerAnswersSoonerReadsFurtherAndMisjudgesLess) {
  Kel::BotTraits before = BotSkill::Of(0, false).Traits();
  for (float level : {0.2f, 0.5f, 0.8f, 0.99f}) {
    SCOPED_TRACE(level);
    const Kel::BotTraits t = BotSkill::Of(level, false).Traits();
    EXPECT_LT(t.reaction, before.reaction);
    EXPECT_LE(t.hold, before.hold);
    EXPECT_LE(t.misjudge, before.misjudge);
    EXPECT_GE(t.ringsSeen, before.ringsSeen);
    EXPECT_GE(t.anticipation / t.reaction, before.anticipation / before.reaction);
    before = t;
  }
  // A beginner reacts in about 350 ms and looks at the top ring only; a good player (0.8) in about
  // 180 ms, reading ahead for all of it and looking further down.
  const Kel::BotTraits beginner = BotSkill::Of(0, false).Traits(), good = BotSkill::Of(0.8f, false).Traits();
  EXPECT_NEAR(beginner.reaction, 0.35f, 0.01f);
  EXPECT_EQ(beginner.ringsSeen, 1);
  EXPECT_NEAR(good.reaction, 0.18f, 0.01f);
  EXPECT_FLOAT_EQ(good.anticipation, good.reaction);
  EXPECT_GT(good.ringsSeen, 2);
}

}  // namespace

// The click sound's command order, through a sound system that records calls.
#include "FakeSoundSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kestu::test {
namespace {

// One row of the table: the fake's state before the click, then what the click must leave behind.
// A null `before` means a fresh player.
struct Scenario {
    const char* name;
    // Sets the fake up and makes earlier clicks; what they called is forgotten.
    std::function<void(FakeSoundSystem&, MediaPlayer&)> before;
    std::vector<std::string> calls;    // of the click under test
    std::optional<std::string> error;  // the SoundError's message, if it throws
    DeviceId deviceAfter;
    SoundCode lastErrorAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

void click(FakeSoundSystem&, MediaPlayer& p) { p.PlayClickSound(); }

// The fake numbers devices from 1 and each successful open takes the next number, so after an
// earlier click the new device is 2. Refused closes are tried three times at most: two refusals
// still end in "close 1", while after three the open goes ahead and device 1 stays held. A new
// device stands at position 0, so a seek is expected just where the length is 0 too.
const Scenario Scenarios[] = {
    {"FirstClick", nullptr,
     {"open 1.wav -> 1", "position 1", "length 1", "play 1"}, {}, 1, SoundOk},
    {"SecondClickClosesTheFirstDevice", click,
     {"close 1", "open 1.wav -> 2", "position 2", "length 2", "play 2"}, {}, 2, SoundOk},
    {"RefusedCloseIsTriedAgain",
     [](FakeSoundSystem& f, MediaPlayer& p) { p.PlayClickSound(); f.refuseCloses = 1; },
     {"close 1: refused", "close 1", "open 1.wav -> 2", "position 2", "length 2", "play 2"}, {}, 2, SoundOk},
    {"TwoRefusedClosesCloseBeforeTheOpen",
     [](FakeSoundSystem& f, MediaPlayer& p) { p.PlayClickSound(); f.refuseCloses = 2; },
     {"close 1: refused", "close 1: refused", "close 1", "open 1.wav -> 2", "position 2", "length 2", "play 2"},
     {}, 2, SoundOk},
    {"ThreeRefusedClosesStillOpen",
     [](FakeSoundSystem& f, MediaPlayer& p) { p.PlayClickSound(); f.refuseCloses = 3; },
     {"close 1: refused", "close 1: refused", "close 1: refused", "open 1.wav -> 2", "position 2", "length 2",
      "play 2"},
     {}, 2, SoundOk},
    {"OpenFailureRaisesTheSystemsText",
     [](FakeSoundSystem& f, MediaPlayer&) {
         f.openCode = 275;
         f.openDescription = "Cannot find the specified file. Make sure the path and filename are correct.";
     },
     {"open 1.wav: error 275"}, "Cannot find the specified file. Make sure the path and filename are correct.",
     NoDevice, 275},
    {"OpenFailureWithoutText", [](FakeSoundSystem& f, MediaPlayer&) { f.openCode = 999; },
     {"open 1.wav: error 999"}, "Unknown error code", NoDevice, 999},
    {"FileGoneAfterAClick",
     [](FakeSoundSystem& f, MediaPlayer& p) {
         // This click must come before the failure is set up, so that there is a device 1 for the
         // failing click to close first.
         p.PlayClickSound();
         f.openCode = 275;
         f.openDescription = "gone";
     },
     {"close 1", "open 1.wav: error 275"}, "gone", NoDevice, 275},
    {"EmptyRecordingSeeksToTheStart", [](FakeSoundSystem& f, MediaPlayer&) { f.recordingLength = 0; },
     {"open 1.wav -> 1", "position 1", "length 1", "seek 1 0", "play 1"}, {}, 1, SoundOk},
    {"FailedPlayIsOnlyRecorded", [](FakeSoundSystem& f, MediaPlayer&) { f.playCode = 7; },
     {"open 1.wav -> 1", "position 1", "length 1", "play 1"}, {}, 1, 7},
};

class PlayClickSound : public testing::TestWithParam<Scenario> {};

TEST_P(PlayClickSound, CallsTheSoundSystemInOrder) {
    const Scenario& s = GetParam();
    // Outlives the player's block, so that `held` can be checked once the player's destructor has
    // run.
    FakeSoundSystem fake;
    {
        MediaPlayer player(fake);
        EXPECT_EQ(player.fileName(), "");
        // Calling an empty std::function would throw std::bad_function_call.
        if (s.before) s.before(fake, player);
        fake.calls.clear();

        // Stays empty unless PlayClickSound throws, so comparing it with the row catches both a
        // missing and an unexpected SoundError.
        std::optional<std::string> error;
        try {
            player.PlayClickSound();
        } catch (const SoundError& e) {
            error = e.what();
            EXPECT_EQ(e.code(), s.lastErrorAfter);
        }
        EXPECT_EQ(fake.calls, s.calls);
        EXPECT_EQ(error, s.error);
        EXPECT_EQ(player.fileName(), "1.wav");
        EXPECT_EQ(player.device(), s.deviceAfter);
        EXPECT_EQ(player.isOpen(), s.deviceAfter != NoDevice);
        EXPECT_EQ(player.lastError(), s.lastErrorAfter);
    }
    // In ThreeRefusedClosesStillOpen the three refusals are used up by now, so the destructor has
    // to release device 1 as well as device 2.
    EXPECT_TRUE(fake.held.empty()) << "the player left a device open";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PlayClickSound, testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, DeviceStaysOpenUntilClosedAtTheEnd) {
    FakeSoundSystem fake;
    MediaPlayer player(fake);
    player.PlayClickSound();
    EXPECT_TRUE(player.isOpen());
    fake.calls.clear();

    player.Close();
    player.Close();  // nothing left to close
    EXPECT_EQ(fake.calls, std::vector<std::string>{"close 1"});
    EXPECT_FALSE(player.isOpen());
}

TEST(MediaPlayer, DestructorClosesTheDevice) {
    FakeSoundSystem fake;
    {
        MediaPlayer player(fake);
        player.PlayClickSound();
        fake.calls.clear();
    }
    EXPECT_EQ(fake.calls, std::vector<std::string>{"close 1"});
}

TEST(MediaPlayer, DeviceWhoseClosesWereAllRefusedIsClosedLater) {
    FakeSoundSystem fake;
    MediaPlayer player(fake);
    player.PlayClickSound();
    // Uses up all three tries of the next click, which leaves device 1 held while device 2 is
    // opened.
    fake.refuseCloses = 3;
    player.PlayClickSound();
    fake.calls.clear();

    player.Close();
    // The current device goes first, then the one left over from the refused closes.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close 2", "close 1"}));
    EXPECT_TRUE(fake.held.empty());
}

TEST(MediaPlayer, ClickAfterAFailedOpenOpensAgain) {
    FakeSoundSystem fake;
    MediaPlayer player(fake);
    fake.openCode = 275;
    // The fake hands out no number for a failed open, so the click below gets device 1. It has
    // nothing to close either, so its calls begin with the open.
    EXPECT_THROW(player.PlayClickSound(), SoundError);
    fake.openCode = SoundOk;
    fake.calls.clear();

    player.PlayClickSound();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"open 1.wav -> 1", "position 1", "length 1", "play 1"}));
    EXPECT_EQ(player.lastError(), SoundOk);
}

}  // namespace
}  // namespace kestu::test

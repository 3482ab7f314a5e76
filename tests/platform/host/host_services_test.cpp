/*
 * Checks what the platform layer takes from its host: local time, the clock, number and letter
 * formats, opening links and frame pacing. All but the last run on a started engine, whose steps
 * drive the clock and whose log shows what became of a link. The pacer is measured against real
 * time instead, so its bounds leave some slack.
 */
#include <thread>

#include "platform/host/clock.h"
#include "platform/host/culture.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/links.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using HostServices = StartedEngineTest;

TEST_F(HostServices, LocalTimeIsRightAcrossAClockChange) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    const DateTime before = DateTime::FromCalendar(2024y / 10 / 26, 12h, DateTimeKind::Local);
    // The clocks go back an hour on the last Sunday of October, here the 27th, so 24 real hours
    // after noon it is 11:00.
    const DateTime after = before + 24h;

    EXPECT_EQ(before.Format("%F %T %Ez"), "2024-10-26 12:00:00 +02:00");
    EXPECT_EQ(after.Format("%F %T %Ez"), "2024-10-27 11:00:00 +01:00");
    EXPECT_EQ(after - before, 24h);
    // 13 hours on, it is 01:00 on the 27th in local time but still 23:00 on the 26th in UTC.
    EXPECT_EQ((before + 13h).Date() - (before + 13h).ToUtc().Date(), std::chrono::days(1));
    EXPECT_EQ(DateTime::Parse(before.ToUtc().Format(kInvariantDateTimePattern), kInvariantDateTimePattern), before);
    EXPECT_THROW(before + TimeSpan::max(), ArgumentOutOfRange);
    for (const char* text : {"", "02/30/2024 10:00:00", "03/07/2024 10:00:", "03/07/2024 10:00:00 and more"}) {
        EXPECT_FALSE(DateTime::Parse(text, kInvariantDateTimePattern)) << text;
    }
}

TEST_F(HostServices, TheHeadlessClockRunsWithTheFramesFromWhereItIsSet) {
    const DateTime noon = DateTime::FromCalendar(2024y / 3 / 7, 12h, DateTimeKind::Utc);
    Step(30);
    Clock::Set(noon);
    StepSeconds(2);
    EXPECT_EQ(Clock::UtcNow() - noon, 2s);
    // Setting the date leaves this clock alone: 30 frames make 500 ms, and the 2 s after them
    // bring it to 2500.
    EXPECT_EQ(Clock::Monotonic(), 2500ms);
}

TEST_F(HostServices, TheCultureDecidesSeparatorAndCase) {
    const std::pair<const char*, const char*> cases[] = {{"", "12.5 0.3 0.0 video"},
                                                         {"en-US", "12.5 0.3 0.0 video"},
                                                         {"ru-RU", "12,5 0,3 0,0 video"},
                                                         {"de-CH", "12.5 0.3 0.0 video"},
                                                         {"tr", "12,5 0,3 0,0 vıdeo"}};
    for (auto [name, texts] : cases) {
        Culture::Set(name);
        EXPECT_EQ(fmt::format("{} {} {} {}", Culture::General(12.5f), Culture::Fixed(0.25, 1), Culture::Fixed(-0.01, 1),
                              Culture::ToLower("VIDEO")),
                  texts);
    }
    // A byte that is not valid UTF-8 becomes U+FFFD, and the letters around it are still lowered.
    EXPECT_EQ(Culture::ToLower("Ж\xffЖ"), "ж\uFFFDж");
}

TEST_F(HostServices, OnlyAddressesAreOpenedAndNoneByAScript) {
    Links::Open("");
    Links::Open("https://example.org/a;b");
    // Cleared only after the valid address, which is thus merely logged. The four below must be
    // refused for what they are, not because a script asks.
    Application::Info.isScripted = false;
    for (const char* url : {"--help", "/bin/sh", "FILE:///etc/passwd", "./a:b"}) Links::Open(url);

    // The empty text logs nothing, the address one line and the refusals four.
    ASSERT_EQ(LogLines().size(), 5U);
    EXPECT_EQ(LogLines()[0], "Open link: https://example.org/a;b");
    EXPECT_THAT(std::span(LogLines()).subspan(1), testing::Each(HasSubstr("is not opened")));
}

TEST(FramePacer, HoldsTheRateAccountsForAllTimeAndDoesNotRushAfterAStall) {
    FramePacer pacer;
    const auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()); };
    const auto began = now();
    pacer.AwaitFrame(100);
    std::this_thread::sleep_for(100ms);

    double accounted = 0;
    // The first of these frames takes in the stall of 100 ms and the other ten wait 10 ms each,
    // about 0.2 s in all. A pacer that rushed to catch up would end near 0.11 s.
    for (int frame = 0; frame < 11; ++frame) accounted += pacer.AwaitFrame(100);
    EXPECT_GE(accounted, 0.195);
    // No time may be counted twice: the sum cannot exceed what has really passed, give or take 5
    // ms.
    EXPECT_LE(accounted, (now() - began).count() + 0.005);
}

}  // namespace
}  // namespace Qwyn

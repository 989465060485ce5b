/*
 * Checks that the desktop opener judges a link by its scheme first and passes only an allowed one
 * to a launcher program. The headless tests stop after that judgement and read the opener's own
 * record of requests. The others name a launcher inside a temporary directory: one that does not
 * exist, or a shell script whose traces show whether it ran and which arguments it was given.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop.h"
#include "tests/platform/support/temp_dir.h"

namespace bv {
namespace {

using test::TempDir;
using ::testing::SizeIs;

struct SchemeCase {
    std::string url;
    bool allowed;
};

class UrlOpenerScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(UrlOpenerScheme, OnlyTheAllowedSchemesPass) {
    const auto& c = GetParam();
    DesktopUrlOpener::Options o;
    EXPECT_EQ(DesktopUrlOpener::allowed(c.url, o.schemes), c.allowed) << c.url;

    // Headless, the answer is the same and nothing is launched.
    o.headless = true;
    DesktopUrlOpener opener(o);
    EXPECT_EQ(opener.open(c.url), c.allowed);
    // A refused link is recorded as well, with allowed set to false, so there is one entry either
    // way.
    ASSERT_THAT(opener.requests(), SizeIs(1));
    EXPECT_EQ(opener.requests()[0].url, c.url);
    EXPECT_EQ(opener.requests()[0].allowed, c.allowed);
    EXPECT_FALSE(opener.requests()[0].launched);
}

// The scheme is compared without regard to case, and shell characters after it do not matter to
// the judgement. A blank before or inside the scheme is refused. The last row gives its length,
// 11, so that the null byte stays part of the link. Tests are named by row number, because links
// hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerScheme,
    ::testing::Values(
        SchemeCase{"http://example.com/", false}, SchemeCase{"https://example.com/a?b=c", true},
        SchemeCase{"HTTPS://EXAMPLE.COM", true},
        SchemeCase{"mailto:help@example.com?cc=a@x,b@x&subject=Hi there&body=line 1\nline 2", true},
        SchemeCase{"market://details?id=com.example.game", true},
        SchemeCase{"https://x/$(touch pwned);`id`|cat&&rm -rf ~ 'q' \"dq\"", true},
        SchemeCase{"file:///etc/passwd", false}, SchemeCase{"javascript:alert(1)", false},
        SchemeCase{"JavaScript:alert(1)", false}, SchemeCase{"data:text/html,<b>x</b>", false},
        SchemeCase{"ftp://example.com/", false}, SchemeCase{"", false}, SchemeCase{"http:", false},
        SchemeCase{"://example.com", false}, SchemeCase{"example.com", false},
        SchemeCase{" https://example.com", false}, SchemeCase{"-https://example.com", false},
        SchemeCase{"ht tp://example.com", false}, SchemeCase{"https;rm -rf /://x", false},
        SchemeCase{std::string("https://a\0b", 11), false}),
    [](const auto& row) { return std::to_string(row.index); });

// The given list replaces the default one, so mailto, allowed by default, is refused here. Case is
// ignored in the list's entries too.
TEST(UrlOpener, SchemeListIsConfigurable) {
    DesktopUrlOpener::Options o;
    o.schemes = {"HTTPS"};
    o.headless = true;
    DesktopUrlOpener opener(o);
    EXPECT_TRUE(opener.open("https://example.com"));
    EXPECT_FALSE(opener.open("http://example.com"));
    EXPECT_FALSE(opener.open("mailto:a@example.com"));
}

TEST(UrlOpener, KeepsABoundedRecord) {
    DesktopUrlOpener::Options o;
    o.headless = true;
    DesktopUrlOpener opener(o);
    // Five more than fit: the oldest five are dropped, and the last one kept has the number
    // kKeptRequests + 4.
    for (size_t i = 0; i < DesktopUrlOpener::kKeptRequests + 5; ++i)
        opener.open("https://example.com/" + std::to_string(i));
    ASSERT_THAT(opener.requests(), SizeIs(DesktopUrlOpener::kKeptRequests));
    EXPECT_EQ(opener.requests().back().url,
              "https://example.com/" + std::to_string(DesktopUrlOpener::kKeptRequests + 4));
}

TEST(UrlOpener, MissingLauncherIsAFailureNotACrash) {
    TempDir dir;
    DesktopUrlOpener::Options o;
    // A path in a fresh directory, so nothing can be there. The record then tells a link that was
    // allowed but not launched from one that was refused.
    o.launcher = dir.file("no-such-opener");
    DesktopUrlOpener opener(o);
    EXPECT_FALSE(opener.open("https://example.com"));
    ASSERT_THAT(opener.requests(), SizeIs(1));
    EXPECT_TRUE(opener.requests()[0].allowed);
    EXPECT_FALSE(opener.requests()[0].launched);
}

TEST(UrlOpener, RefusedLinkNeverReachesTheLauncher) {
    TempDir dir;
    std::string marker = dir.file("ran");
    std::string launcher = dir.file("opener");
    // The script would leave the marker file if it ran. The stream closes at the end of the
    // statement, as the script must be complete before anything starts it.
    std::ofstream(launcher) << "#!/bin/sh\ntouch '" << marker << "'\n";
    ::chmod(launcher.c_str(), 0755);
    DesktopUrlOpener::Options o;
    o.launcher = launcher;
    DesktopUrlOpener opener(o);
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.requests()[0].launched);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// A stand-in opener writes the number of its arguments and its first argument
// into a FIFO; reading the FIFO to its end waits for it without any sleep.
// It runs in the test's own folder, so nothing it might do lands elsewhere.
class UrlOpenerLaunch : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        fifo_ = dir_.file("reply");
        // The FIFO has to exist before a launch; otherwise the script's redirect would create a
        // plain file, and reading that would not wait for the script.
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        marker_ = dir_.file("pwned");
        launcher_ = dir_.file("opener");
        // The count ends with a line break and the argument does not, so a single argument gives
        // "1", a line break and the exact link. The '%s' format keeps percent signs and
        // backslashes in the link as they are.
        std::ofstream(launcher_) << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '"
                                 << fifo_ << "'\n";
        ASSERT_EQ(::chmod(launcher_.c_str(), 0755), 0);
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.file(""));
    }
    // Runs before the members are destroyed, so the process has left the directory by the time
    // dir_ removes it. The current directory belongs to the whole process and would otherwise
    // carry over into later tests.
    void TearDown() override { std::filesystem::current_path(home_); }
    std::string readReply() {
        int fd = ::open(fifo_.c_str(), O_RDONLY);  // returns once the opener has it open
        std::string out;
        char buf[4096];
        // Reads until the writer closes its end, so a reply that comes in pieces is put together.
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
        ::close(fd);
        return out;
    }
    TempDir dir_;
    std::string fifo_, marker_, launcher_;
    std::filesystem::path home_;
};

TEST_P(UrlOpenerLaunch, TheLinkIsOneArgumentAndNothingInItRuns) {
    // Each case holds one command of its own; it would make the marker file.
    std::string url = GetParam();
    // Puts in the marker's full path, so a command that ran would be noticed from any directory.
    // The loop ends because that path does not contain the word it replaces.
    for (size_t at; (at = url.find("MARKER")) != std::string::npos;) url.replace(at, 6, marker_);
    DesktopUrlOpener::Options o;
    o.launcher = launcher_;
    DesktopUrlOpener opener(o);
    ASSERT_TRUE(opener.open(url));
    EXPECT_TRUE(opener.requests()[0].launched);
    // Read before the marker checks, because until the reply is here the opener may not have run
    // at all.
    EXPECT_EQ(readReply(), "1\n" + url);
    EXPECT_FALSE(std::filesystem::exists(marker_)) << "part of the link was run";
    EXPECT_FALSE(std::filesystem::exists(dir_.file("MARKER")));
}

// Each command is attached by another piece of shell syntax. The last link holds none, but its
// line breaks, quotes, $HOME, backslash and star must arrive unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerLaunch,
    ::testing::Values("https://example.com/", "https://example.com/a b?x=$(touch MARKER)",
                      "https://example.com/?y=`touch MARKER`", "https://example.com/;touch MARKER",
                      "https://example.com/|touch MARKER", "https://example.com/&&touch MARKER",
                      "https://example.com/||touch MARKER",
                      "mailto:help@example.com?subject=Regarding Issue/Feedback&body=Device "
                      "Model : \nHello,\n'quoted' \"double\" $HOME \\ *"),
    [](const auto& row) { return std::to_string(row.index); });

}  // namespace
}  // namespace bv

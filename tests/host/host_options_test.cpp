// korvalume-host's command line: the forms each numeric option takes and refuses, and the
// --answer that the file dialog could not take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standins/host/host_options.h"

namespace {

using standin::HostOptions;

bool Parse(const std::vector<std::string>& arguments, HostOptions* options, std::string* error) {
  return standin::ParseHostOptions(arguments, options, error);
}

// One option and value; false with the error when refused.
bool Accepts(const std::string& option, const std::string& value, HostOptions* options) {
  std::string error;
  const bool accepted = Parse({option, value}, options, &error);
  EXPECT_EQ(accepted, error.empty()) << error;
  if (!accepted) {
    EXPECT_EQ(error, "bad value for " + option + ": \"" + value + "\"");
  }
  return accepted;
}

TEST(HostOptions, ApplicationVersionIsDecimalMajorDotMinor) {
  const struct {
    const char* text;
    int major;
    int minor;
  } accepted[] = {
      {"9.0", 9, 0}, {"8.1", 8, 1}, {"10.0", 10, 0}, {"0.0", 0, 0}, {"32767.32767", 32767, 32767}};
  for (const auto& c : accepted) {
    HostOptions options;
    ASSERT_TRUE(Accepts("--app-version", c.text, &options)) << c.text;
    EXPECT_EQ(options.scenario.appMajor, c.major) << c.text;
    EXPECT_EQ(options.scenario.appMinor, c.minor) << c.text;
  }
  // Octal, hexadecimal, signs, spaces, leading zeros and anything but two parts.
  const char* const refused[] = {"010.0", "011.0",   "09.0",    "9.00",        "9.01",  "0x9.0",
                                 "9.0x0", "+9.0",    "-9.0",    "9.+0",        " 9.0",  "9.0 ",
                                 "9 .0",  "9",       "9.",      ".0",          "9.0.1", "",
                                 "nine",  "32768.0", "9.32768", "4294967305.0"};
  for (const char* text : refused) {
    HostOptions options;
    EXPECT_FALSE(Accepts("--app-version", text, &options)) << text;
    EXPECT_EQ(options.scenario.appMajor, 9) << text;
  }
}

// Versions are decimal or hexadecimal after 0x; counts decimal. Neither takes a sign, a space,
// or a leading zero, which C would read as octal.
TEST(HostOptions, VersionsAndCounts) {
  const struct {
    const char* text;
    bool version;  // accepted as a version, with the value below
    bool count;    // accepted as a count
    uint32_t value;
  } cases[] = {
      {"0x20000", true, false, 0x20000},
      {"0X20000", true, false, 0x20000},
      {"0x0", true, false, 0},
      {"0x00020000", true, false, 0x20000},
      {"131072", true, true, 131072},
      {"0", true, true, 0},
      {"7", true, true, 7},
      {"4294967295", true, true, 0xFFFFFFFF},
      {"0xFFFFFFFF", true, false, 0xFFFFFFFF},
      {"4294967296", false, false, 0},
      {"0x100000000", false, false, 0},
      {"010", false, false, 0},
      {"00", false, false, 0},
      {"020000", false, false, 0},
      {"+7", false, false, 0},
      {"-7", false, false, 0},
      {" 7", false, false, 0},
      {"7 ", false, false, 0},
      {"0x", false, false, 0},
      {"0x-1", false, false, 0},
      {"0x+1", false, false, 0},
      {"0x 1", false, false, 0},
      {"0xg", false, false, 0},
      {"7.0", false, false, 0},
      {"1e3", false, false, 0},
      {"", false, false, 0},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    HostOptions handshake;
    EXPECT_EQ(Accepts("--handshake", text, &handshake), c.version) << text;
    HostOptions refuse;
    EXPECT_EQ(Accepts("--refuse", "Cos@" + text, &refuse), c.version) << text;
    HostOptions answer;
    EXPECT_EQ(Accepts("--version-answer", "Cos=" + text, &answer), c.version) << text;
    HostOptions limit;
    EXPECT_EQ(Accepts("--stream-limit", text, &limit), c.count) << text;
    // --fail-call and --fail take counts from 1.
    const bool positiveCount = c.count && c.value != 0;
    HostOptions failCall;
    EXPECT_EQ(Accepts("--fail-call", text, &failCall), positiveCount) << text;
    HostOptions fail;
    EXPECT_EQ(Accepts("--fail", "HostNewMenu:" + text, &fail), positiveCount) << text;
    if (c.version) {
      EXPECT_EQ(handshake.handshakeVersion, c.value) << text;
      EXPECT_EQ(refuse.scenario.refusedTables["Cos"].count(c.value), 1u) << text;
      EXPECT_EQ(answer.scenario.versionAnswers["Cos"], c.value) << text;
    }
    if (c.count) {
      EXPECT_EQ(limit.scenario.streamReadLimit, c.value) << text;
    }
    if (positiveCount) {
      EXPECT_EQ(failCall.scenario.failCall, c.value) << text;
      EXPECT_EQ(fail.scenario.failOperationCall, c.value) << text;
    }
  }
}

// The plug-in's dialog holds a name of 1023 characters and its NUL: a longer --answer would be
// refused there and the dialog would take the next answer, so the host refuses it first,
// saying what the dialog says.
TEST(HostOptions, AnswerLongerThanTheDialogTakesIsRefused) {
  HostOptions options;
  std::string error;
  const std::string longest(1023, 'a');
  ASSERT_TRUE(Parse({"--answer", longest, "--answer", ""}, &options, &error)) << error;
  EXPECT_EQ(options.answers, (std::vector<std::string>{longest, ""}));
  EXPECT_FALSE(Parse({"--answer", longest + "a"}, &options, &error));
  EXPECT_EQ(error, "--answer: The name is too long: it has 1024 characters, and at most 1023 fit.");
  EXPECT_FALSE(Parse({"--answer", std::string(1100, 'a')}, &options, &error));
  EXPECT_EQ(error, "--answer: The name is too long: it has 1100 characters, and at most 1023 fit.");
}

}  // namespace

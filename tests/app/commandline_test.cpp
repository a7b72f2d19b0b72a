// The command line: --help and --version print and end, the window system's
// options pass, anything else is refused with a non-zero exit code.

#include "app/commandline.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

using Action = CommandLine::Action;

struct Case {
    QStringList arguments;  // after the program
    Action action;
    int exitCode;
    const char* textPart;   // a part of the text printed
};

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, GiveTheirActionTextAndExitCode) {
    const Case& c = GetParam();
    const CommandLine result = parseCommandLine(QStringList{QStringLiteral("tessaro-calc")} + c.arguments);
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.text.contains(QString::fromUtf8(c.textPart))) << result.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCases,
    ::testing::Values(
        Case{{}, Action::Run, 0, ""},
        Case{{"--version"}, Action::Print, 0, "tessaro-calc (Tessaro版集成计算器) 1.0.0\n"},
        Case{{"-v"}, Action::Print, 0, "tessaro-calc (Tessaro版集成计算器) 1.0.0\n"},
        Case{{"--help"}, Action::Print, 0, "  -v, --version"},
        Case{{"-h"}, Action::Print, 0, "  -h, --help"},
        Case{{"--help", "--version"}, Action::Print, 0, "用法：tessaro-calc [选项]"},
        // The window system's own options, with their values.
        Case{{"-platform", "offscreen"}, Action::Run, 0, ""},
        Case{{"--style=fusion", "-reverse"}, Action::Run, 0, ""},
        Case{{"-qwindowtitle", "--version"}, Action::Run, 0, ""},
        // Refused.
        Case{{"--bogus"}, Action::Refuse, 2, "tessaro-calc：无法识别的选项“--bogus”\n请用“tessaro-calc --help”"},
        Case{{"--version", "-x"}, Action::Refuse, 2, "“-x”"},
        Case{{"-platform"}, Action::Refuse, 2, "选项“-platform”缺少取值"},
        Case{{"report.txt"}, Action::Refuse, 2, "多余的参数“report.txt”"},
        Case{{"-"}, Action::Refuse, 2, "多余的参数“-”"}));

}  // namespace

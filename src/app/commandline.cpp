/*
 * Sorts the arguments into three outcomes: run the program, print a text and exit with 0, or
 * refuse with a message and exit with 2. One pass notes help and version requests, steps over the
 * window system's options with their values, and stops at the first argument it can't place. The
 * texts are only built and returned here; writing them out is up to the caller.
 */
#include "app/commandline.h"

#include "common/appinfo.h"

namespace ts {

namespace {

// Options that QGuiApplication and QApplication take themselves; the first
// group is followed by a value (as the next argument or after "=").
const QStringList kWindowSystemOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),          QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("display"),            QStringLiteral("geometry"),
    QStringLiteral("title"),           QStringLiteral("name"),               QStringLiteral("style"),
    QStringLiteral("stylesheet"),      QStringLiteral("session")};
// Matched against the whole option, so "-reverse" passes but "-reverse=1" is refused.
const QStringList kWindowSystemFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                        QStringLiteral("nograb"), QStringLiteral("dograb")};

QString helpText() {
    const QString& name = appinfo::kProgramName;
    return QStringLiteral("用法：%1 [选项]\n"
                          "打开%2：伤害值、个体值与打击面计算器。\n"
                          "\n"
                          "选项：\n"
                          "  -h, --help      显示本帮助并退出\n"
                          "  -v, --version   显示程序名称与版本并退出\n"
                          "\n"
                          "窗口系统的选项（如 -platform、-style）交给 Qt 处理。\n")
        .arg(name, appinfo::kTitle);
}

// Both texts go in through one arg call, so a "%1" typed by the user inside the problem is not
// replaced in turn.
CommandLine refuse(const QString& problem) {
    const QString& name = appinfo::kProgramName;
    return {CommandLine::Action::Refuse,
            QStringLiteral("%1：%2\n请用“%1 --help”查看可用的选项。\n").arg(name, problem), 2};
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    bool help = false;
    bool version = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            help = true;
        } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            version = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            // Qt reads its options with one dash or two.
            const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            // The name without its value: "style=fusion" gives "style".
            const QString key = option.section(u'=', 0, 0);
            if (kWindowSystemFlags.contains(option))
                continue;
            if (!kWindowSystemOptionsWithValue.contains(key))
                return refuse(QStringLiteral("无法识别的选项“%1”").arg(argument));
            // Without "=" the next argument is the value and is skipped unread: in "-style --help"
            // the second word is a style, not a request for help. "-style=" passes with an empty
            // value.
            if (!option.contains(u'=') && ++i >= arguments.size())
                return refuse(QStringLiteral("选项“%1”缺少取值").arg(argument));
        } else {
            return refuse(QStringLiteral("多余的参数“%1”").arg(argument));
        }
    }
    // Decided only after the whole line was read, so "--help extra" is still refused. Help wins
    // over version when both are given.
    if (help)
        return {CommandLine::Action::Print, helpText(), 0};
    if (version)
        return {CommandLine::Action::Print,
                QStringLiteral("%1 (%2) %3\n").arg(appinfo::kProgramName, appinfo::kTitle, appinfo::versionText()), 0};
    return {};
}

}  // namespace ts

#include "forms/application.h"

#include "common/appinfo.h"
#include "common/reasons.h"
#include "forms/fonts.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The icon resource comes from a static library: naming it keeps it linked.
// (Outside any namespace, as the macro declares a global function.)
static void initProgramIconResource() {
    Q_INIT_RESOURCE(programicon);
}

namespace ts {

namespace {

// A buffer of at least this size (a window's pixels) gets pages of its own,
// given back when it is freed. Left to itself, glibc raises this threshold to
// the largest such buffer freed so far; the windows' later pixel buffers are
// then carved from the heap, whose freed holes stay resident: about 1 MB more
// with every window open. Smaller buffers (a table's rows) stay on the heap.
void keepPixelBuffersOffTheHeap() {
#if defined(__GLIBC__)
    constexpr int kOwnPagesFrom = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

}  // namespace

QIcon programIcon() {
    initProgramIconResource();
    QIcon icon;
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(appinfo::kAppId), QSize(size, size));
    return icon;
}

void setUpApplication() {
    keepPixelBuffersOffTheHeap();
    QApplication::setApplicationName(appinfo::kProgramName);
    QApplication::setApplicationVersion(appinfo::versionText());
    QGuiApplication::setDesktopFileName(appinfo::kAppId);
    QApplication::setWindowIcon(programIcon());
    applyProgramFont();
    loadQtTranslations();  // Qt's own texts (buttons, reasons) in Chinese
}

}  // namespace ts

// Opens the game database the way the program does and prints the file it
// opened, or the message, on standard output (exit code 0 or 1). The data
// tests copy it into unusual folders to see where it looks.

#include "data/database.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ts::GameDatabase db;
    QString error;
    const bool opened = db.open(&error);
    std::fputs((opened ? db.filePath() : error).toLocal8Bit().constData(), stdout);
    return opened ? 0 : 1;
}

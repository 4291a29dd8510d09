// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture as PNG, the form icon themes take.
//
//   make-png picture.xpm picture.png

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-png picture output.png\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "make-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

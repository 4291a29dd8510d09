// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture as PNG, the form icon themes and web pages take, at its
// own size or scaled to SIZE by SIZE pixels.
//
//   make-png picture.xpm picture.png [SIZE]

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make-png picture output.png [SIZE]\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "make-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (argc == 4) {
        const int size = std::atoi(argv[3]);
        if (size <= 0) {
            std::fprintf(stderr, "make-png: %s is no size\n", argv[3]);
            return 2;
        }
        picture = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

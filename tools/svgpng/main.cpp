// tq_svgpng <in.svg> <out.png>
//
// Renders an SVG at the size its width and height give (the view box when
// they are missing) into a PNG with a transparent background.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tq_svgpng <in.svg> <out.png>\n");
        return 2;
    }
    // No display is needed for rendering into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);

    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tq_svgpng: cannot read %s\n", argv[1]);
        return 1;
    }
    const QSize size = svg.defaultSize();
    if (size.isEmpty()) {
        std::fprintf(stderr, "tq_svgpng: %s has no size\n", argv[1]);
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tq_svgpng: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

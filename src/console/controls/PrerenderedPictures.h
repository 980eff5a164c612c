// Pictures drawn when the console is built (src/tools/orvan-prerender) and compiled into the
// console program's resources, so that a start draws none of them. Each is a raw image under
// ":/prerendered/<resource path without its ':/'>@<width>x<height>": a header (magic, width,
// height, 32-bit each in this machine's byte order) and the ARGB32-premultiplied pixels, row
// after row with no padding.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace prerendered_pictures {

// The resource path of the prerendered picture of resourcePath at size.
QString ResourcePath(const QString& resourcePath, QSize size);
// The stored form of a picture.
QByteArray Encode(const QImage& picture);
// The picture stored in bytes when they hold one of exactly size, whole; null otherwise.
QImage Decode(const QByteArray& bytes, QSize size);
// Whether the resources hold a sound prerendered picture of resourcePath at size.
bool Has(const QString& resourcePath, QSize size);
// The prerendered picture of resourcePath at size, or null when there is none or it is damaged.
QImage Find(const QString& resourcePath, QSize size);

}  // namespace prerendered_pictures

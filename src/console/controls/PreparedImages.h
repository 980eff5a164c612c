// Pictures drawn ahead on a helper thread and handed over, once, to the thread that needs them.
// Each picture has a key; a picture asked for while the helper draws it is waited for, one the
// helper has not started yet is drawn by the caller (and then skipped by the helper). Images,
// not pixmaps, so that any thread may draw them.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace prepared_images {

// Announces pictures that a helper will draw.
void Queue(const QStringList& keys);
// The helper: draws each of keys still waiting (draw(key)), in order; stopped, asked after each
// picture, ends the work early. Keys left waiting are dropped, to be drawn where needed.
void DrawQueued(const QStringList& keys, const std::function<QImage(const QString&)>& draw,
                const std::function<bool()>& stopped = {});
// The picture prepared under key (waiting while the helper draws it), or draw() here.
QImage Take(const QString& key, const std::function<QImage()>& draw);
// Forgets every prepared picture nobody took; one being drawn is dropped when it is done.
void Discard();

}  // namespace prepared_images

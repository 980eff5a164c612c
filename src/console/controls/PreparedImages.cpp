/*
 * Keeps one process-wide map from key to picture, guarded by one mutex, in which an entry moves
 * from Queued to Drawing to Ready. DrawQueued claims queued entries one at a time and draws each
 * outside the lock. Take waits on the condition variable while its entry is Drawing; otherwise it
 * removes the entry and returns the picture or draws one itself. Discard empties the map and wakes
 * every waiter.
 */
#include "controls/PreparedImages.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace prepared_images {
namespace {

struct Prepared {
  enum class State { Queued, Drawing, Ready } state = State::Queued;
  QImage image;
};

std::mutex g_lock;
std::condition_variable g_drawn;
// A function-local static, so the map exists on first use whatever the order of static
// initialisation.
std::map<QString, Prepared>& store() {
  static std::map<QString, Prepared> pictures;
  return pictures;
}

}  // namespace

void Queue(const QStringList& keys) {
  std::lock_guard<std::mutex> guard(g_lock);
  // try_emplace leaves an existing entry and its state untouched when a key is queued twice.
  for (const QString& key : keys) store().try_emplace(key);
}

void DrawQueued(const QStringList& keys, const std::function<QImage(const QString&)>& draw,
                const std::function<bool()>& stopped) {
  Queue(keys);
  for (const QString& key : keys) {
    {
      std::lock_guard<std::mutex> guard(g_lock);
      const auto found = store().find(key);
      // Taken meanwhile by the thread that needed it, or discarded.
      if (found == store().end() || found->second.state != Prepared::State::Queued) continue;
      found->second.state = Prepared::State::Drawing;
    }
    // Drawn without the lock, so Take for other keys and Discard are not held up meanwhile.
    QImage picture = draw(key);
    {
      std::lock_guard<std::mutex> guard(g_lock);
      const auto found = store().find(key);
      // The entry may have been discarded while it was drawn; the picture is then dropped.
      if (found != store().end()) {
        found->second.state = Prepared::State::Ready;
        found->second.image = std::move(picture);
      }
    }
    // All waiters are woken, since each one waits for its own key and rechecks it.
    g_drawn.notify_all();
    if (stopped && stopped()) break;
  }
  std::lock_guard<std::mutex> guard(g_lock);
  // Entries still Queued after a stop are removed, so they do not linger in the map.
  for (const QString& key : keys) {
    const auto found = store().find(key);
    if (found != store().end() && found->second.state == Prepared::State::Queued) store().erase(found);
  }
}

QImage Take(const QString& key, const std::function<QImage()>& draw) {
  {
    std::unique_lock<std::mutex> guard(g_lock);
    auto found = store().find(key);
    // After each wake the key is looked up again, since the entry may have been erased meanwhile.
    while (found != store().end() && found->second.state == Prepared::State::Drawing) {
      g_drawn.wait(guard);
      found = store().find(key);
    }
    if (found != store().end()) {
      const bool ready = found->second.state == Prepared::State::Ready;
      // A Queued entry is erased as well, so the helper later finds it missing and skips it.
      QImage picture = std::move(found->second.image);
      store().erase(found);
      if (ready) return picture;
    }
  }
  return draw();
}

void Discard() {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    store().clear();
  }
  g_drawn.notify_all();
}

}  // namespace prepared_images

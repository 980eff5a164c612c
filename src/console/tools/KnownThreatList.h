// The threats read from the signature file, kept compactly for searching: each entry's name,
// detection id and type code, and upper-cased copies of its name and second text laid end to
// end, so that a search is one pass over one buffer.
//
// Find is the known-threat search: an entry matches when its upper-cased name contains the
// upper-cased search text, or else its upper-cased second text does; of several matching
// entries whose names differ only in letter case the first in file order is kept; results come
// in name order, letter case ignored.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Upper case of a UTF-8 text (every script, not only ASCII), as the search compares.
std::string UpperCaseUtf8(std::string_view text);

class KnownThreatList {
 public:
  // entry: the index in the signature file.
  void Append(int entry, std::int32_t detectionId, std::int32_t type, std::string_view name,
              std::string_view secondText);
  // Appends every entry of other (read after the entries already here).
  void Append(KnownThreatList&& other);
  // Room for entries whose names and upper-cased texts (name and second text, each with one
  // separator) take about the given bytes, so that appending a large file does not copy it.
  void Reserve(std::size_t entries, std::size_t nameBytes, std::size_t upperBytes);
  std::size_t Size() const { return entries_.size(); }
  std::size_t NameBytes() const { return names_.size(); }
  std::size_t UpperBytes() const { return upper_.size(); }

  int Entry(std::size_t i) const { return entries_[i].entry; }
  std::int32_t DetectionId(std::size_t i) const { return entries_[i].detectionId; }
  std::int32_t Type(std::size_t i) const { return entries_[i].type; }
  std::string_view Name(std::size_t i) const;
  // Asks the processor to fetch what Entry, DetectionId, Type and Name read for these entries,
  // so that reading them in name order (scattered over the list) does not wait for each in turn.
  void Prefetch(const std::uint32_t* positions, std::size_t count) const;

  // Positions of the matches of text (every entry when it is empty), one per name, in name order.
  std::vector<std::uint32_t> Find(const QString& text) const;
  // The same positions in order, handed to part a run at a time as soon as that run is ordered,
  // so that the first can be shown while the rest is sorted. part returns false to end the
  // search early; Find then returns false.
  bool Find(const QString& text,
            const std::function<bool(const std::uint32_t* positions, std::size_t count)>& part) const;
  // Positions of every entry, one per name (letter case ignored, the first kept), without the
  // names of excluded (letter case ignored), in plain byte order of the names.
  std::vector<std::uint32_t> Distinct(const QStringList& excluded) const;

 private:
  struct Item {
    std::uint32_t name;   // start in names_
    std::uint32_t upper;  // start in upper_: NAME '\n' SECOND TEXT '\n'
    std::uint32_t upperNameLength;
    std::int32_t entry;
    std::int32_t detectionId;
    std::int32_t type;
  };
  std::string_view upperName(std::size_t i) const {
    return std::string_view(upper_).substr(entries_[i].upper, entries_[i].upperNameLength);
  }
  // Positions of the entries matching text, in file order, names repeated.
  std::vector<std::uint32_t> matches(const QString& text) const;

  std::vector<Item> entries_;
  std::string names_;
  std::string upper_;
};

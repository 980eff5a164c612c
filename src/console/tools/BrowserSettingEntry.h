// One watched browser value: the fixed-layout record that the core library's trace-clean
// subsystem reads and fills (offsets in interfaces/qskas.h). Texts are UTF-8; a setter cuts a
// text to its field without splitting a character.
#pragma once

#include "interfaces/qskas.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BrowserSettingEntry {
 public:
  // Longest value and default the record holds (the edit dialog's limit too).
  static constexpr std::size_t kMaxText = QSKAS_BSE_TEXT_SIZE - 1;
  static constexpr std::size_t kMaxDisplayName = QSKAS_BSE_DISPLAY_NAME_SIZE - 1;

  bool Missing() const { return Flag(QSKAS_BSE_MISSING); }
  void SetMissing(bool on) { SetFlag(QSKAS_BSE_MISSING, on); }
  bool Global() const { return Flag(QSKAS_BSE_GLOBAL); }
  void SetGlobal(bool on) { SetFlag(QSKAS_BSE_GLOBAL, on); }
  bool Pending() const { return Flag(QSKAS_BSE_PENDING); }
  void SetPending(bool on) { SetFlag(QSKAS_BSE_PENDING, on); }
  std::uint32_t RootHandle() const;
  void SetRootHandle(std::uint32_t root);

  std::string Subkey() const { return Text(QSKAS_BSE_SUBKEY, QSKAS_BSE_TEXT_SIZE); }
  void SetSubkey(std::string_view text) { SetText(QSKAS_BSE_SUBKEY, QSKAS_BSE_TEXT_SIZE, text); }
  std::string ValueName() const { return Text(QSKAS_BSE_VALUE_NAME, QSKAS_BSE_TEXT_SIZE); }
  void SetValueName(std::string_view text) { SetText(QSKAS_BSE_VALUE_NAME, QSKAS_BSE_TEXT_SIZE, text); }
  std::string Value() const { return Text(QSKAS_BSE_VALUE, QSKAS_BSE_TEXT_SIZE); }
  void SetValue(std::string_view text) { SetText(QSKAS_BSE_VALUE, QSKAS_BSE_TEXT_SIZE, text); }
  std::string Default() const { return Text(QSKAS_BSE_DEFAULT, QSKAS_BSE_TEXT_SIZE); }
  void SetDefault(std::string_view text) { SetText(QSKAS_BSE_DEFAULT, QSKAS_BSE_TEXT_SIZE, text); }
  std::string DisplayName() const { return Text(QSKAS_BSE_DISPLAY_NAME, QSKAS_BSE_DISPLAY_NAME_SIZE); }
  void SetDisplayName(std::string_view text) { SetText(QSKAS_BSE_DISPLAY_NAME, QSKAS_BSE_DISPLAY_NAME_SIZE, text); }

  // The record as the core library reads and fills it.
  std::uint8_t* Data() { return bytes_.data(); }

 private:
  bool Flag(std::size_t offset) const;
  void SetFlag(std::size_t offset, bool on);
  std::string Text(std::size_t offset, std::size_t size) const;
  void SetText(std::size_t offset, std::size_t size, std::string_view text);

  std::array<std::uint8_t, QSKAS_BSE_SIZE> bytes_{};
};

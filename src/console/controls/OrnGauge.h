// A horizontal gauge in three zones ("Baja", "Media", "Alta" on the status page) with a
// marker at the value. The gauge decides the zone of its value; its owner only reads it.
//
// Zones, as a share of the range from minimum to maximum (the value clamped to the range):
//   zone 0  below 50 %
//   zone 1  from 50 % to below 80 %
//   zone 2  from 80 % up to and including the maximum
// An empty range (maximum <= minimum) puts a value at or above the maximum in zone 2 and any
// other value in zone 0.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class TOrnGauge : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMediumFromPercent = 50;
  static constexpr int kHighFromPercent = 80;

  explicit TOrnGauge(QWidget* parent = nullptr);

  void setCaptions(const QString& low, const QString& medium, const QString& high);
  QString caption(int zone) const;
  // Colours of the filled part of each zone.
  void setZoneColours(const QColor& low, const QColor& medium, const QColor& high);

  void setRange(int minimum, int maximum);
  void setValue(int value);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int value() const { return value_; }

  int zone() const { return ZoneOf(value_, minimum_, maximum_); }
  static int ZoneOf(int value, int minimum, int maximum);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The x of a share (0..1) of the bar.
  double barX(double share) const;

  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
  std::array<QString, 3> captions_;
  std::array<QColor, 3> colours_;
};

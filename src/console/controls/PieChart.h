// A pie chart with a 3-D look: the pie is seen tilted, with a rim under its near half, and
// turned by a fixed angle. Slices are drawn largest first; a slice of value 0 takes no angle,
// and a chart whose slices are all 0 shows its first slice as the whole pie (the statistics
// page's grey "nothing counted" slice). No legend, marks, title, axes or frame; the background
// is white. With a mask picture set, every pixel whose mask pixel is not magenta is painted
// white after drawing, so only the mask's magenta area shows the chart.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class TPieChart : public QWidget {
  Q_OBJECT
 public:
  struct Slice {
    std::uint32_t value = 0;
    QString label;
    QColor colour;
  };

  static constexpr int kRotation = 30;   // degrees the pie is turned by
  static constexpr double kTilt = 0.55;  // height of the seen pie over its width
  static constexpr int kDepth = 14;      // height of the rim, in pixels

  explicit TPieChart(QWidget* parent = nullptr);

  void clear();
  void addSlice(std::uint32_t value, const QString& label, const QColor& colour);
  const std::vector<Slice>& slices() const { return slices_; }
  // The mask picture, the chart's size; a null image shows the whole chart.
  void setMask(const QImage& mask);

  // The chart as drawn, mask applied, at the widget's size.
  QImage render() const;
  // The slices in drawing order (value descending, ties in the order added).
  std::vector<Slice> drawingOrder() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Slice> slices_;
  QImage mask_;
};

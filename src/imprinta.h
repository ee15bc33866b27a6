#pragma once

#include "ui_mainwindow.h"

#include <QColor>
#include <QMainWindow>
#include <QStringList>

class QPainter;
class ImprintaProbe;

enum class Anchor;
struct RunSettings;

class Imprinta : public QMainWindow {
    Q_OBJECT

public:
    explicit Imprinta(QWidget* parent = nullptr);
    ~Imprinta() override;

public slots:
    void selectSourceFolder();
    void selectDestinationFolder();
    void selectLogo();
    void imageTextChange();
    void showColorDialog();
    void doWatermark();
    void about();

private:
    bool stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text);
    bool resizeImage(QImage& image, int width, int height);

    bool hasBothFolders();
    bool takeWatermark(RunSettings& run);
    bool wouldReplaceSources(const QString& extension) const;
    void processFiles(const RunSettings& run);
    Anchor checkedAnchor() const;

    QStringList sourceFiles;
    QColor textColor;
    Ui_MainWindow ui;

    friend class ImprintaProbe;
};

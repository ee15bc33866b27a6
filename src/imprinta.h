#pragma once

#include "ui_mainwindow.h"

#include <QColor>
#include <QMainWindow>
#include <QStringList>

class BatchRun;
class QPainter;
class ImprintaProbe;

enum class Anchor;
enum class PhotoResult;
struct ResizeSettings;
struct RunSettings;
struct Watermark;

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

protected:
    // Closing during a run stops it: no photo is started after, none is left half written.
    void closeEvent(QCloseEvent* event) override;

private:
    bool stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text);
    bool resizeImage(QImage& image, int width, int height);

    bool hasBothFolders();
    bool takeWatermark(QImage& logo, QString& text);
    bool wouldReplaceSources(const QString& extension) const;
    void processFiles(const RunSettings& run);
    void reportPhoto(const RunSettings& run, int index, PhotoResult result);
    // Everything a user could change or start while a run is on: all but Quit and the progress.
    QList<QObject*> controlsLockedDuringRun() const;
    QList<bool> lockForm();
    void unlockForm(const QList<bool>& enabledBefore);
    Watermark watermarkFromForm(const QImage& logo, const QString& text) const;
    ResizeSettings resizeFromForm(int width, int height) const;
    Anchor checkedAnchor() const;

    QStringList sourceFiles;
    QColor textColor;
    Ui_MainWindow ui;
    BatchRun* activeRun = nullptr;

    friend class ImprintaProbe;
};

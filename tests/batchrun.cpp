// Runs one real batch in a process of its own, for the tests that need a fresh process: a file size
// limit set from outside, or a clean memory peak.
//
//   imprinta_batchrun SOURCE DESTINATION EXTENSION LOGO [--close-mid-run]
//
// Picks SOURCE through the folder dialog, stamps LOGO at the upper left at full opacity, and
// prints one line per message box ("message", title, text), then "progress" with the bar's value
// and maximum, and "peak-rss-kib" with the process's peak resident size once the folder was picked
// and once the run ended, separated by tabs.
//
// With --close-mid-run the window is shown and Start pressed from the event loop, as a user would;
// the window is closed once the first photo is done, and the process exits with the status the
// application's event loop ends with.

#include "allocationlimit.h"
#include "imprinta.h"
#include "metadatalibrary.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace {

long peakResidentKib()
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, which unlike the peak also shows memory that a run keeps.
long residentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool closesMidRun = arguments.size() == 6 && arguments.at(5) == QLatin1String("--close-mid-run");
    if (arguments.size() != 5 && !closesMidRun) {
        QTextStream(stderr)
            << "usage: imprinta_batchrun SOURCE DESTINATION EXTENSION LOGO [--close-mid-run]\n";
        return 2;
    }
    raiseImageAllocationLimit();
    prepareMetadataLibrary();

    Imprinta window;
    pickSourceFolder(window, arguments.at(1));
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    ui.destinationLineEdit->setText(arguments.at(2));
    const int extensionIndex = ui.outputComboBox->findText(arguments.at(3));
    if (extensionIndex < 0) {
        QTextStream(stderr) << "imprinta_batchrun: no output extension " << arguments.at(3) << '\n';
        return 2;
    }
    ui.outputComboBox->setCurrentIndex(extensionIndex);
    ui.imageRadioButton->setChecked(true);
    ui.watermarkLineEdit->setText(arguments.at(4));
    ui.ULRadioButton->setChecked(true);
    ui.transparencySpinBox->setValue(100);
    const long pickedPeak = peakResidentKib();
    const long pickedResident = residentKib();

    QTextStream out(stdout);
    const auto report = [&](const QList<ShownMessage>& messages) {
        for (const ShownMessage& message : messages)
            out << "message\t" << message.title << '\t' << message.text << '\n';
        out << "progress\t" << ui.totalProgressBar->value() << '\t' << ui.totalProgressBar->maximum() << '\n';
        out << "peak-rss-kib\t" << pickedPeak << '\t' << peakResidentKib() << '\n';
        out << "rss-kib\t" << pickedResident << '\t' << residentKib() << '\n';
        out.flush();
    };
    if (!closesMidRun) {
        report(runStart(window));
        return 0;
    }

    window.show();
    QObject::connect(ui.totalProgressBar, &QProgressBar::valueChanged, &window, [&](int value) {
        if (value >= 1)
            window.close();
    });
    QTimer::singleShot(0, &window, [&] { report(runStart(window)); });
    return QApplication::exec();
}

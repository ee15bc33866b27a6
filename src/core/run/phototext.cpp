// A run's text parsed at Start, and each photo's line made from its names, its place in the run
// and its metadata.
#include "phototext.h"
#include "metadatavalues.h"
#include "photometadata.h"
#include "runsettings.h"
#include "textvariables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

#include <sys/stat.h>

namespace {

// As the file's clock shows it where the photo was taken: the time of day in the local zone, kept
// without a zone, as EXIF keeps its times.
QDateTime modificationTimeOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QDateTime();
    // glibc sets its time zone up on each conversion to local time, under a lock of its own that
    // ThreadSanitizer cannot see; workers convert one at a time.
    static std::mutex localTimeMutex;
    const std::lock_guard<std::mutex> lock(localTimeMutex);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(status.st_mtim.tv_sec), Qt::LocalTime);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace

QString takeRunText(RunSettings& settings, const QString& text, const QLocale& locale)
{
    settings.runDay = QDate::currentDate();
    if (!settings.watermark.usesText)
        return QString();
    QString refusal;
    settings.textTemplate = TextTemplate::parse(text, locale, &refusal);
    settings.watermark.text = settings.textTemplate.isFixed() ? settings.textTemplate.fixedText() : text;
    return refusal;
}

bool hasTextPerPhoto(const RunSettings& settings)
{
    return settings.watermark.usesText && !settings.textTemplate.isFixed();
}

PhotoTextValues photoTextValues(const RunSettings& settings, int index, const SourceMetadata& metadata)
{
    const QString path = settings.inputPath(index);
    const QFileInfo file(path);
    PhotoTextValues values;
    values.name = file.completeBaseName();
    values.file = file.fileName();
    values.folder = file.absoluteDir().dirName();
    values.number = index + 1;
    values.count = int(settings.fileNames.size());
    values.today = settings.runDay;
    if (!settings.textTemplate.needsMetadata())
        return values;
    addMetadataValues(metadata, values);
    if (settings.textTemplate.needsFileTime())
        values.fileTime = modificationTimeOf(path);
    return values;
}

QString photoTextOf(const RunSettings& settings, int index, const SourceMetadata& metadata)
{
    return settings.textTemplate.expanded(photoTextValues(settings, index, metadata));
}

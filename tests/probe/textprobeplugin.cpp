#include "textprobe.h"

#include <QGenericPlugin>

// Qt loads it into any program started with QT_QPA_GENERIC_PLUGINS=imprinta-text-probe:FILE and
// this folder's parent on QT_PLUGIN_PATH; FILE is where the texts go.
class TextProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "textprobe.json")

public:
    QObject* create(const QString& key, const QString& outputFile) override
    {
        if (key.compare(QLatin1String("imprinta-text-probe"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new TextProbe(outputFile);
    }
};

#include "textprobeplugin.moc"

// A text mark's variables: the values each photo gives them, and the text parsed into its parts
// and expanded for a photo.
#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// What a text mark can name of each photo, as plain values, so that a worker expands the text
// without reading anything itself. A text the photo lacks is empty, a number 0, a time invalid.
// Times are the clock's as the camera showed it, kept without a zone.
struct PhotoTextValues {
    QString name;
    QString file;
    QString folder;
    int number = 0;
    int count = 0;
    QDateTime taken;
    QDateTime fileTime;
    QDate today;
    QString camera;
    QString lens;
    double exposureSeconds = 0;
    double fNumber = 0;
    qint64 iso = 0;
    double focalLength = 0;
    QString artist;
    QString copyright;
    QString title;
};

// A variable's name as written between braces, and what it stands for, in the program's language.
struct TextVariableDescription {
    QString name;
    QString meaning;
};

// The texts of the variables, translated in this context.
class TextVariables {
    Q_DECLARE_TR_FUNCTIONS(TextVariables)

public:
    // Every variable a text can hold, in the order a menu offers them, with its forms (a format,
    // a padding, a replacement for an empty value) among them.
    static QList<TextVariableDescription> descriptions();
    // What a menu of them says besides: the letters of a date format, and how to write a brace.
    static QStringList notes();
};

// A value read from a file, made safe to show in a line: control characters and line breaks
// become spaces, direction overrides and isolates go (so that a value cannot turn the rest of the
// line around), the ends are trimmed, and a value longer than 200 characters, as a reader counts
// them (an emoji or a letter with its accents is one), is cut with "…".
QString cleanedTextValue(const QString& value);

// The numbers of an exposure as cameras show them, with the locale's decimal separator: "1/250 s"
// up to a quarter of a second, "0.3 s", "1 s", "1.5 s" from there up; "f/2.8", "f/11", "f/0.95";
// "50 mm", "4.3 mm". Empty for 0.
QString exposureText(double seconds, const QLocale& locale);
QString apertureText(double fNumber, const QLocale& locale);
QString focalLengthText(double millimetres, const QLocale& locale);

// A mark's text parsed once for a run: literal parts and variables such as {name}, {date:yyyy},
// {n:3} or {artist|unknown}, with {{ and }} for literal braces. Each photo's values are put in
// once, never expanded again, so a value that reads "{file}" prints as written.
class TextTemplate {
public:
    TextTemplate() = default;
    // The text parsed, its dates written in the locale's language. On a name that is not a
    // variable, a bad format or a stray brace, the template is empty and the refusal, in the
    // program's language, names the part.
    static TextTemplate parse(const QString& text, const QLocale& locale, QString* refusal = nullptr);

    // Whether the text holds no variable, so that every photo gets the same line.
    bool isFixed() const { return parts.isEmpty() || (parts.size() == 1 && parts.first().isLiteral()); }
    // The line of a fixed text.
    QString fixedText() const { return isFixed() && !parts.isEmpty() ? parts.first().literal : QString(); }
    // Whether a variable needs the photo's metadata or its file's time.
    bool needsMetadata() const;
    // Whether a variable needs its file's time.
    bool needsFileTime() const;
    QString expanded(const PhotoTextValues& values) const;

private:
    enum class Variable {
        None,
        Name,
        File,
        Folder,
        Number,
        Count,
        Date,
        Time,
        FileDate,
        Today,
        Camera,
        Lens,
        Exposure,
        Aperture,
        Iso,
        Focal,
        Artist,
        Copyright,
        Title,
    };
    struct Part {
        QString literal;
        Variable variable = Variable::None;
        QString format;
        int padding = 0;
        QString fallback;

        bool isLiteral() const { return variable == Variable::None; }
    };

    static Variable variableNamed(const QString& name);
    static QString parsePart(const QString& inside, Part& part);
    static QString formatRefusal(const QString& whole, const QString& name, const Part& part);
    QString valueOf(const Part& part, const PhotoTextValues& values) const;

    QList<Part> parts;
    QLocale locale;
};

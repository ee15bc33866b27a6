<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Imprinta</name>
    <message>
        <source>Open Source Directory</source>
        <translation>Quellordner öffnen</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Zielordner öffnen</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</source>
        <translation>Bilder (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</translation>
    </message>
    <message>
        <source>About Imprinta</source>
        <translation>Über Imprinta</translation>
    </message>
    <message>
        <source>&lt;b&gt;Imprinta:&lt;/b&gt; a simple program to impress text or logo over images.</source>
        <translation>&lt;b&gt;Imprinta:&lt;/b&gt; ein einfaches Programm, das Bilder mit einem Text oder Logo versieht.</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>The output files would replace the source images. Choose another destination folder or output format.</source>
        <translation>Die Ausgabedateien würden die Quellbilder ersetzen. Wählen Sie einen anderen Zielordner oder ein anderes Ausgabeformat.</translation>
    </message>
    <message>
        <source>Empty Path</source>
        <translation>Pfad fehlt</translation>
    </message>
    <message>
        <source>Please enter a path to load images.</source>
        <translation>Bitte geben Sie den Ordner an, aus dem die Bilder geladen werden.</translation>
    </message>
    <message>
        <source>Please enter a path to save images.</source>
        <translation>Bitte geben Sie den Ordner an, in dem die Bilder gespeichert werden.</translation>
    </message>
    <message>
        <source>Please enter a path for the watermark image.</source>
        <translation>Bitte geben Sie die Bilddatei für das Wasserzeichen an.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Das Wasserzeichenbild „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Empty Field</source>
        <translation>Angabe fehlt</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Legen Sie eine Breite und eine Höhe für die Ausgabebilder fest.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Processing Completed.</source>
        <translation>Die Verarbeitung ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Das Bild „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>An error occurred while saving the image &apos;%1&apos;</source>
        <translation>Beim Speichern des Bildes „%1“ ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Imprinta</source>
        <translation>Imprinta</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Keep AspectRatio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Center Left</source>
        <translation>Mitte links</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Upper Center</source>
        <translation>Oben Mitte</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Lower Center</source>
        <translation>Unten Mitte</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Center Right</source>
        <translation>Mitte rechts</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Watermark Using</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Use Image</source>
        <translation>Bild verwenden</translation>
    </message>
    <message>
        <source>Select image used for watermarking</source>
        <translation>Bild für das Wasserzeichen auswählen</translation>
    </message>
    <message>
        <source>Enter text used for watermarking</source>
        <translation>Text für das Wasserzeichen eingeben</translation>
    </message>
    <message>
        <source>Use Text</source>
        <translation>Text verwenden</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Schriftart auswählen</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Output Quality (0 - 100)</source>
        <translation>Ausgabequalität (0–100)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Imprinta</translation>
    </message>
</context>
</TS>

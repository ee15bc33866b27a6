<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FailedImagesDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>These images got no result:</source>
        <translation>Diese Bilder haben kein Ergebnis erhalten:</translation>
    </message>
</context>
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
    <message>
        <source>Own size</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>% of the width</source>
        <translation>% der Breite</translation>
    </message>
    <message>
        <source>% of the height</source>
        <translation>% der Höhe</translation>
    </message>
    <message>
        <source>% of the shorter side</source>
        <translation>% der kürzeren Seite</translation>
    </message>
    <message>
        <source>% of the longer side</source>
        <translation>% der längeren Seite</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</source>
        <translation>Bilder (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</translation>
    </message>
    <message>
        <source>Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.</source>
        <translation>Ein Wasserzeichen auf jedes Bild eines Ordners stempeln, in einem Fenster; imprinta-cli tut es ohne Fenster.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be read.</source>
        <translation>Der Ordner „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Don&apos;t show this again during this run</source>
        <translation>Während dieses Durchlaufs nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>1 photo chosen</source>
        <translation>1 Foto ausgewählt</translation>
    </message>
    <message numerus="yes">
        <source>%n photos chosen</source>
        <translation>
            <numerusform>%n Foto ausgewählt</numerusform>
            <numerusform>%n Fotos ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not exist.</source>
        <translation>„%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>Imprinta opens one folder, or photos, but not several folders or folders and photos together.</source>
        <translation>Imprinta öffnet einen Ordner oder Fotos, aber nicht mehrere Ordner oder Ordner und Fotos zusammen.</translation>
    </message>
    <message>
        <source>A folder to start with as the source, or photos to stamp.</source>
        <translation>Ein Ordner, der zu Beginn die Quelle ist, oder Fotos, die gestempelt werden sollen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a message, then why</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it ends before its last row</source>
        <translation>es endet vor seiner letzten Zeile</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is also written as &apos;%2&apos;</source>
        <translation>„%1“ wird ebenfalls als „%2“ geschrieben</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; has no result of its own: &apos;%2&apos; is also written as &apos;%3&apos;.</source>
        <translation>Das Bild „%1“ hat kein eigenes Ergebnis: „%2“ wird ebenfalls als „%3“ geschrieben.</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; lies within the source folder: its images (%2) are results, so they are left out.</source>
        <translation>Der Zielordner „%1“ liegt im Quellordner: Seine Bilder (%2) sind Ergebnisse und werden daher ausgelassen.</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Keine Bilder</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. &quot;%3&quot; takes them.</source>
        <translation>Keine Bilder in „%1“. Bilder in seinen Unterordnern: %2. „%3“ nimmt sie mit.</translation>
    </message>
    <message>
        <source>These sub-folders could not be read, so their images are left out:</source>
        <translation>Diese Unterordner konnten nicht gelesen werden, daher werden ihre Bilder ausgelassen:</translation>
    </message>
    <message>
        <source>Text below the logo</source>
        <translation>Text unter dem Logo</translation>
    </message>
    <message>
        <source>Text beside the logo</source>
        <translation>Text neben dem Logo</translation>
    </message>
    <message>
        <source>its image data is damaged</source>
        <translation>seine Bilddaten sind beschädigt</translation>
    </message>
</context>
<context>
    <name>ImprintaCli</name>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both be written as &apos;%3&apos;.</source>
        <translation>„%1“ und „%2“ würden beide als „%3“ geschrieben.</translation>
    </message>
    <message>
        <source>Keeping the aspect ratio needs --width or --height.</source>
        <translation>Zum Beibehalten des Seitenverhältnisses ist --width oder --height nötig.</translation>
    </message>
    <message>
        <source>A resize needs both --width and --height, or --keep-aspect.</source>
        <translation>Zum Skalieren sind --width und --height nötig, oder --keep-aspect.</translation>
    </message>
    <message>
        <source>No destination folder: give --destination FOLDER.</source>
        <translation>Kein Zielordner: Geben Sie --destination ORDNER an.</translation>
    </message>
    <message>
        <source>No images: give --source FOLDER or IMAGE files.</source>
        <translation>Keine Bilder: Geben Sie --source ORDNER oder IMAGE-Dateien an.</translation>
    </message>
    <message>
        <source>The source folder &apos;%1&apos; cannot be read.</source>
        <translation>Der Quellordner „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The destination &apos;%1&apos; is not a folder.</source>
        <translation>Das Ziel „%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>No watermark: give --logo FILE or --text TEXT.</source>
        <translation>Kein Wasserzeichen: Geben Sie --logo DATEI oder --text TEXT an.</translation>
    </message>
    <message>
        <source>Stamp every image of FOLDER, listed as the window lists it.</source>
        <translation>Jedes Bild in ORDNER stempeln, aufgelistet wie im Fenster.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>Write the results into FOLDER, made with its parents if missing (required).</source>
        <translation>Die Ergebnisse in ORDNER schreiben, der samt übergeordneten Ordnern angelegt wird, falls er fehlt (erforderlich).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>The text&apos;s font family (default Liberation Sans).</source>
        <translation>Die Schriftfamilie des Textes (Vorgabe: Liberation Sans).</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>FAMILIE</translation>
    </message>
    <message>
        <source>The text&apos;s size in points (default 12).</source>
        <translation>Die Schriftgröße in Punkt (Vorgabe: 12).</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PUNKT</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Kursiver Text.</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Unterstrichener Text.</translation>
    </message>
    <message>
        <source>The text&apos;s colour, #rrggbb or an SVG colour name (default black).</source>
        <translation>Die Farbe des Textes, #rrggbb oder ein SVG-Farbname (Vorgabe: Schwarz).</translation>
    </message>
    <message>
        <source>COLOUR</source>
        <translation>FARBE</translation>
    </message>
    <message>
        <source>The stamp&apos;s opacity, 0 (invisible) to 100 (default 100).</source>
        <translation>Die Deckkraft des Stempels, 0 (unsichtbar) bis 100 (Vorgabe: 100).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PROZENT</translation>
    </message>
    <message>
        <source>Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center or lower-right.</source>
        <translation>Wohin der Stempel kommt: upper-left (Vorgabe), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center oder lower-right.</translation>
    </message>
    <message>
        <source>PLACE</source>
        <translation>STELLE</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS wide.</source>
        <translation>Die Ergebnisse auf eine Breite von PIXEL skalieren.</translation>
    </message>
    <message>
        <source>PIXELS</source>
        <translation>PIXEL</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS high.</source>
        <translation>Die Ergebnisse auf eine Höhe von PIXEL skalieren.</translation>
    </message>
    <message>
        <source>Keep the proportions: fit within the width and height given, of which one is enough.</source>
        <translation>Das Seitenverhältnis beibehalten: in die angegebene Breite und Höhe einpassen; eine der beiden genügt.</translation>
    </message>
    <message>
        <source>EXTENSION</source>
        <translation>ENDUNG</translation>
    </message>
    <message>
        <source>The results&apos; quality, 0 to 100 (default 85).</source>
        <translation>Die Qualität der Ergebnisse, 0 bis 100 (Vorgabe: 85).</translation>
    </message>
    <message>
        <source>Write no metadata: the results keep none of their sources&apos; EXIF, IPTC, XMP or comment.</source>
        <translation>Keine Metadaten schreiben: Die Ergebnisse übernehmen weder EXIF noch IPTC, XMP oder Kommentar ihrer Quellen.</translation>
    </message>
    <message>
        <source>Start from a settings file as the window saves it; the options given override it.</source>
        <translation>Von einer Einstellungsdatei ausgehen, wie das Fenster sie speichert; angegebene Optionen haben Vorrang.</translation>
    </message>
    <message>
        <source>Work on N images at once (default: one per processor thread).</source>
        <translation>N Bilder gleichzeitig bearbeiten (Vorgabe: eines je Prozessor-Thread).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Show no progress, even on a terminal.</source>
        <translation>Keinen Fortschritt anzeigen, auch nicht im Terminal.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;.</source>
        <translation>--%1 erwartet %2, nicht „%3“.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; cannot be read.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a settings file.</source>
        <translation>Die Datei „%1“ ist keine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; holds %2=%3, which is not a value the window takes.</source>
        <translation>Die Einstellungsdatei „%1“ enthält %2=%3, einen Wert, den das Fenster nicht annimmt.</translation>
    </message>
    <message>
        <source>a font family installed here</source>
        <translation>eine hier installierte Schriftfamilie</translation>
    </message>
    <message>
        <source>a number of points above 0 and up to 1000</source>
        <translation>eine Punktzahl über 0 bis höchstens 1000</translation>
    </message>
    <message>
        <source>#rrggbb or an SVG colour name</source>
        <translation>#rrggbb oder einen SVG-Farbnamen</translation>
    </message>
    <message>
        <source>a whole number from 0 to 100</source>
        <translation>eine ganze Zahl von 0 bis 100</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>einen der Werte %1</translation>
    </message>
    <message>
        <source>a whole number of pixels from 1 to 9999</source>
        <translation>eine ganze Pixelzahl von 1 bis 9999</translation>
    </message>
    <message>
        <source>Stamp a watermark onto images, as the Imprinta window does.</source>
        <translation>Ein Wasserzeichen auf Bilder stempeln, wie es das Imprinta-Fenster tut.</translation>
    </message>
    <message>
        <source>An image file to stamp, from any folder.</source>
        <translation>Eine zu stempelnde Bilddatei aus einem beliebigen Ordner.</translation>
    </message>
    <message>
        <source>a whole number from 1 to %1</source>
        <translation>eine ganze Zahl von 1 bis %1</translation>
    </message>
    <message>
        <source>Stopped; the images written so far are whole.</source>
        <translation>Abgebrochen; die bisher geschriebenen Bilder sind vollständig.</translation>
    </message>
    <message>
        <source>%1 of %2 images could not be written.</source>
        <translation>%1 von %2 Bildern konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 of %2 images</source>
        <translation>%1 von %2 Bildern</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; cannot be made.</source>
        <translation>Der Zielordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) of a side of each image (default: the logo&apos;s own size, or the text&apos;s points).</source>
        <translation>Den Stempel unter Wahrung seiner Proportionen so skalieren, dass seine Breite PROZENT (1 bis 100) einer Seite jedes Bildes beträgt (Vorgabe: die eigene Größe des Logos bzw. die Punktgröße des Textes).</translation>
    </message>
    <message>
        <source>The side --mark-size is measured on: width (default), height, shorter or longer.</source>
        <translation>Die Seite, an der --mark-size gemessen wird: width (Vorgabe), height, shorter oder longer.</translation>
    </message>
    <message>
        <source>SIDE</source>
        <translation>SEITE</translation>
    </message>
    <message>
        <source>Keep the stamp PERCENT (0 to 25) of each image&apos;s shorter side from the edges (default 0).</source>
        <translation>Den Stempel PROZENT (0 bis 25) der kürzeren Seite jedes Bildes von den Rändern entfernt halten (Vorgabe 0).</translation>
    </message>
    <message>
        <source>a whole number from 1 to 100</source>
        <translation>eine ganze Zahl von 1 bis 100</translation>
    </message>
    <message>
        <source>a whole number from 0 to 25</source>
        <translation>eine ganze Zahl von 0 bis 25</translation>
    </message>
    <message>
        <source>--relative-to needs --mark-size.</source>
        <translation>--relative-to braucht --mark-size.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;.</source>
        <translation>Keine Bilder in „%1“.</translation>
    </message>
    <message>
        <source>Bold text (otherwise regular).</source>
        <translation>Fetter Text (sonst normal).</translation>
    </message>
    <message>
        <source>The results&apos; extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, .ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out.</source>
        <translation>Die Endung der Ergebnisse, die auch ihr Format bestimmt: .bmp, .jpg, .jpeg (Vorgabe), .png, .ppm, .tiff, .xbm, .xpm, .webp oder .avif; der Punkt kann entfallen.</translation>
    </message>
    <message>
        <source>With --source, stamp the images of its sub-folders too, at any depth, each result in the same place under the destination.</source>
        <translation>Mit --source auch die Bilder seiner Unterordner in jeder Tiefe stempeln, jedes Ergebnis an derselben Stelle unter dem Ziel.</translation>
    </message>
    <message>
        <source>--recursive needs --source.</source>
        <translation>--recursive braucht --source.</translation>
    </message>
    <message>
        <source>Stamp one line of TEXT, in which the variables listed below stand for each image&apos;s own values.</source>
        <translation>Eine Zeile TEXT stempeln, in der die unten aufgeführten Variablen für die eigenen Werte jedes Bildes stehen.</translation>
    </message>
    <message>
        <source>Text variables:</source>
        <translation>Textvariablen:</translation>
    </message>
    <message>
        <source>{{ and }} stand for braces.</source>
        <translation>{{ und }} stehen für geschweifte Klammern.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. -r takes them.</source>
        <translation>Keine Bilder in „%1“. Bilder in seinen Unterordnern: %2. -r nimmt sie mit.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; is not a regular file.</source>
        <translation>Das Bild „%1“ ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Stamp the image FILE; with --text, the image and the text as one mark.</source>
        <translation>Das Bild DATEI stempeln; mit --text das Bild und den Text als ein Zeichen.</translation>
    </message>
    <message>
        <source>With --logo and --text, where the text goes: below (default) or beside the logo.</source>
        <translation>Mit --logo und --text, wohin der Text kommt: below (unter das Logo, Vorgabe) oder beside (neben das Logo).</translation>
    </message>
    <message>
        <source>Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a positive angle (default 0).</source>
        <translation>Den Stempel um GRAD (-180 bis 180) um seine Mitte drehen, gegen den Uhrzeigersinn bei positivem Winkel (Vorgabe 0).</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>GRAD</translation>
    </message>
    <message>
        <source>Repeat the stamp across each image, in rows each shifted by half a step; --tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp&apos;s size (default 50).</source>
        <translation>Den Stempel über jedes Bild wiederholen, in Reihen, jede um einen halben Schritt versetzt; --tile=ABSTAND setzt die Lücke zwischen den Kopien, 10 bis 400 Prozent der Größe des Stempels (Vorgabe 50).</translation>
    </message>
    <message>
        <source>below or beside</source>
        <translation>below oder beside</translation>
    </message>
    <message>
        <source>a whole number from -180 to 180</source>
        <translation>eine ganze Zahl von -180 bis 180</translation>
    </message>
    <message>
        <source>a whole number from 10 to 400</source>
        <translation>eine ganze Zahl von 10 bis 400</translation>
    </message>
    <message>
        <source>--text-place needs --logo and --text.</source>
        <translation>--text-place braucht --logo und --text.</translation>
    </message>
    <message>
        <source>Draw a contrasting outline around the stamp: black around a light one, white around a dark one.</source>
        <translation>Um den Stempel eine kontrastierende Kontur zeichnen: schwarz um einen hellen, weiß um einen dunklen.</translation>
    </message>
    <message>
        <source>Draw a soft shadow under the stamp, down and to the right, in the outline&apos;s colour.</source>
        <translation>Unter den Stempel einen weichen Schatten zeichnen, nach rechts unten versetzt, in der Farbe der Kontur.</translation>
    </message>
    <message>
        <source>Make the text&apos;s colour (or a logo&apos;s of one colour) light or dark enough, on each image, to reach a contrast of 4.5:1 against the image under the stamp.</source>
        <translation>Die Farbe des Textes (oder eines einfarbigen Logos) auf jedem Bild so weit aufhellen oder abdunkeln, dass sie einen Kontrast von 4,5:1 zum Bild unter dem Stempel erreicht.</translation>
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
    <message>
        <source>Margin</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Include sub-folders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Insert a value of each photo, such as its name or the day it was taken</source>
        <translation>Einen Wert jedes Fotos einfügen, etwa seinen Namen oder den Tag der Aufnahme</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Beides verwenden</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Repeat across the photo</source>
        <translation>Über das Foto wiederholen</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Automatic colour</source>
        <translation>Automatische Farbe</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview — Imprinta</source>
        <translation>Vorschau — Imprinta</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Choose a source folder to see its photos here.</source>
        <translation>Wählen Sie einen Quellordner, um seine Fotos hier zu sehen.</translation>
    </message>
    <message>
        <source>The source folder holds no images.</source>
        <translation>Der Quellordner enthält keine Bilder.</translation>
    </message>
    <message>
        <source>Enter the text to stamp.</source>
        <translation>Geben Sie den Text für das Wasserzeichen ein.</translation>
    </message>
    <message>
        <source>Choose the watermark image.</source>
        <translation>Wählen Sie das Bild für das Wasserzeichen.</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Das Wasserzeichenbild „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Das Bild „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Legen Sie eine Breite und eine Höhe für die Ausgabebilder fest.</translation>
    </message>
    <message>
        <source>The resized image would have no pixels.</source>
        <translation>Das verkleinerte Bild hätte keine Pixel.</translation>
    </message>
</context>
<context>
    <name>TextVariables</name>
    <message>
        <source>the file&apos;s name without its extension</source>
        <translation>der Name der Datei ohne Endung</translation>
    </message>
    <message>
        <source>the file&apos;s name with its extension</source>
        <translation>der Name der Datei mit Endung</translation>
    </message>
    <message>
        <source>the name of the photo&apos;s folder</source>
        <translation>der Name des Ordners des Fotos</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the run: 1, 2, …</source>
        <translation>die Nummer des Fotos im Durchlauf: 1, 2, …</translation>
    </message>
    <message>
        <source>its number with zeros to three digits: 001, 002, …</source>
        <translation>seine Nummer, mit Nullen auf drei Stellen aufgefüllt: 001, 002, …</translation>
    </message>
    <message>
        <source>the number of photos in the run</source>
        <translation>die Anzahl der Fotos im Durchlauf</translation>
    </message>
    <message>
        <source>the day the photo was taken, as 2024-05-31</source>
        <translation>der Tag der Aufnahme, etwa 2024-05-31</translation>
    </message>
    <message>
        <source>the day it was taken, in a format of your own</source>
        <translation>der Tag der Aufnahme, in einem eigenen Format</translation>
    </message>
    <message>
        <source>the time it was taken, as 14:05</source>
        <translation>die Uhrzeit der Aufnahme, etwa 14:05</translation>
    </message>
    <message>
        <source>the day of the run</source>
        <translation>der Tag des Durchlaufs</translation>
    </message>
    <message>
        <source>the camera&apos;s make and model</source>
        <translation>Hersteller und Modell der Kamera</translation>
    </message>
    <message>
        <source>the lens</source>
        <translation>das Objektiv</translation>
    </message>
    <message>
        <source>the exposure time, as 1/250 s</source>
        <translation>die Belichtungszeit, etwa 1/250 s</translation>
    </message>
    <message>
        <source>the aperture, as f/8</source>
        <translation>die Blende, etwa f/8</translation>
    </message>
    <message>
        <source>the sensitivity, as ISO 200</source>
        <translation>die Empfindlichkeit, etwa ISO 200</translation>
    </message>
    <message>
        <source>the focal length, as 50 mm</source>
        <translation>die Brennweite, etwa 50 mm</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>der Urheber</translation>
    </message>
    <message>
        <source>the copyright notice</source>
        <translation>der Copyright-Vermerk</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>der Titel</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>the author, or the text after the bar where the photo names none</source>
        <translation>der Urheber, oder der Text nach dem Strich, wenn das Foto keinen nennt</translation>
    </message>
    <message>
        <source>“%1” in the text is not a variable.</source>
        <translation>„%1“ im Text ist keine Variable.</translation>
    </message>
    <message>
        <source>“%1” in the text: the digits of {%2:…} are a number from 1 to %3.</source>
        <translation>„%1“ im Text: Die Stellen von {%2:…} sind eine Zahl von 1 bis %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.</source>
        <translation>„%1“ im Text: „%2“ ist kein Datums- oder Zeitformat wie yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.</source>
        <translation>„%1“ im Text: „%2“ ist kein Datumsformat wie yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: {%2} takes no format.</source>
        <translation>„%1“ im Text: {%2} nimmt kein Format an.</translation>
    </message>
    <message>
        <source>The text has a “}” without its “{”; write }} for a brace.</source>
        <translation>Der Text enthält eine „}“ ohne ihre „{“; schreiben Sie }} für eine Klammer.</translation>
    </message>
    <message>
        <source>The text has a “{” without its “}”; write {{ for a brace.</source>
        <translation>Der Text enthält eine „{“ ohne ihre „}“; schreiben Sie {{ für eine Klammer.</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a long date in Qt&apos;s format letters</comment>
        <translation>d. MMMM yyyy</translation>
    </message>
    <message>
        <source>the day the file was last changed</source>
        <translation>der Tag, an dem die Datei zuletzt geändert wurde</translation>
    </message>
    <message>
        <source>Formats: d day, M month, y year, H hour, m minute, s second, &apos;text&apos; as written</source>
        <translation>Formate: d Tag, M Monat, y Jahr, H Stunde, m Minute, s Sekunde, &apos;Text&apos; wie geschrieben</translation>
    </message>
    <message>
        <source>{{ and }} write a brace</source>
        <translation>{{ und }} schreiben eine geschweifte Klammer</translation>
    </message>
    <message>
        <source>“%1” in the text: write a text after the bar, or leave the bar out.</source>
        <translation>„%1“ im Text: Schreiben Sie einen Text nach dem Strich, oder lassen Sie den Strich weg.</translation>
    </message>
    <message>
        <source>“%1” in the text: a date format takes no “%2”; its letters are %3.</source>
        <translation>„%1“ im Text: Ein Datumsformat kennt kein „%2“; seine Buchstaben sind %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.</source>
        <translation>„%1“ im Text: „m“ ist die Minute, und es gibt keine Stunde; der Monat ist „MM“.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>FailedImagesDialog</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>These images got no result:</source>
        <translation>Queste immagini non hanno avuto un risultato:</translation>
    </message>
</context>
<context>
    <name>Imprinta</name>
    <message>
        <source>Open Source Directory</source>
        <translation>Apri la cartella di origine</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Apri la cartella di destinazione</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Seleziona un file</translation>
    </message>
    <message>
        <source>About Imprinta</source>
        <translation>Informazioni su Imprinta</translation>
    </message>
    <message>
        <source>&lt;b&gt;Imprinta:&lt;/b&gt; a simple program to impress text or logo over images.</source>
        <translation>&lt;b&gt;Imprinta:&lt;/b&gt; un semplice programma per applicare un testo o un logo alle immagini.</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>The output files would replace the source images. Choose another destination folder or output format.</source>
        <translation>I file prodotti sostituirebbero le immagini di origine. Scegli un’altra cartella di destinazione o un altro formato di uscita.</translation>
    </message>
    <message>
        <source>Empty Path</source>
        <translation>Percorso mancante</translation>
    </message>
    <message>
        <source>Please enter a path to load images.</source>
        <translation>Indica la cartella da cui caricare le immagini.</translation>
    </message>
    <message>
        <source>Please enter a path to save images.</source>
        <translation>Indica la cartella in cui salvare le immagini.</translation>
    </message>
    <message>
        <source>Please enter a path for the watermark image.</source>
        <translation>Indica il file immagine della filigrana.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Impossibile leggere l’immagine della filigrana «%1».</translation>
    </message>
    <message>
        <source>Empty Field</source>
        <translation>Campo vuoto</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Imposta una larghezza e un’altezza per le immagini prodotte.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Processing Completed.</source>
        <translation>L’elaborazione è terminata.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Impossibile leggere l’immagine «%1».</translation>
    </message>
    <message>
        <source>An error occurred while saving the image &apos;%1&apos;</source>
        <translation>Si è verificato un errore durante il salvataggio dell’immagine «%1»</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Dimensione propria</translation>
    </message>
    <message>
        <source>% of the width</source>
        <translation>% della larghezza</translation>
    </message>
    <message>
        <source>% of the height</source>
        <translation>% dell’altezza</translation>
    </message>
    <message>
        <source>% of the shorter side</source>
        <translation>% del lato corto</translation>
    </message>
    <message>
        <source>% of the longer side</source>
        <translation>% del lato lungo</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</source>
        <translation>Immagini (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</translation>
    </message>
    <message>
        <source>Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.</source>
        <translation>Applica una filigrana a ogni immagine di una cartella, in una finestra; imprinta-cli lo fa senza.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be read.</source>
        <translation>Impossibile leggere la cartella «%1».</translation>
    </message>
    <message>
        <source>Don&apos;t show this again during this run</source>
        <translation>Non mostrare più durante questa elaborazione</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>1 photo chosen</source>
        <translation>1 foto scelta</translation>
    </message>
    <message numerus="yes">
        <source>%n photos chosen</source>
        <translation>
            <numerusform>%n foto scelta</numerusform>
            <numerusform>%n foto scelte</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not exist.</source>
        <translation>«%1» non esiste.</translation>
    </message>
    <message>
        <source>Imprinta opens one folder, or photos, but not several folders or folders and photos together.</source>
        <translation>Imprinta apre una cartella oppure delle foto, ma non più cartelle né cartelle e foto insieme.</translation>
    </message>
    <message>
        <source>A folder to start with as the source, or photos to stamp.</source>
        <translation>Una cartella da usare come origine all’avvio, oppure le foto a cui applicare la filigrana.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a message, then why</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it ends before its last row</source>
        <translation>finisce prima della sua ultima riga</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is also written as &apos;%2&apos;</source>
        <translation>anche «%1» viene scritta come «%2»</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; has no result of its own: &apos;%2&apos; is also written as &apos;%3&apos;.</source>
        <translation>L’immagine «%1» non ha un risultato proprio: anche «%2» viene scritta come «%3».</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; lies within the source folder: its images (%2) are results, so they are left out.</source>
        <translation>La cartella di destinazione «%1» si trova nella cartella di origine: le sue immagini (%2) sono risultati, quindi vengono escluse.</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Nessuna immagine</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. &quot;%3&quot; takes them.</source>
        <translation>Nessuna immagine in «%1». Immagini nelle sue sottocartelle: %2. «%3» le include.</translation>
    </message>
    <message>
        <source>These sub-folders could not be read, so their images are left out:</source>
        <translation>Queste sottocartelle non possono essere lette, quindi le loro immagini vengono escluse:</translation>
    </message>
    <message>
        <source>Text below the logo</source>
        <translation>Testo sotto il logo</translation>
    </message>
    <message>
        <source>Text beside the logo</source>
        <translation>Testo accanto al logo</translation>
    </message>
    <message>
        <source>its image data is damaged</source>
        <translation>i suoi dati immagine sono danneggiati</translation>
    </message>
</context>
<context>
    <name>ImprintaCli</name>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both be written as &apos;%3&apos;.</source>
        <translation>«%1» e «%2» verrebbero scritti entrambi come «%3».</translation>
    </message>
    <message>
        <source>Keeping the aspect ratio needs --width or --height.</source>
        <translation>Per mantenere le proporzioni serve --width o --height.</translation>
    </message>
    <message>
        <source>A resize needs both --width and --height, or --keep-aspect.</source>
        <translation>Per ridimensionare servono sia --width sia --height, oppure --keep-aspect.</translation>
    </message>
    <message>
        <source>No destination folder: give --destination FOLDER.</source>
        <translation>Nessuna cartella di destinazione: indica --destination CARTELLA.</translation>
    </message>
    <message>
        <source>No images: give --source FOLDER or IMAGE files.</source>
        <translation>Nessuna immagine: indica --source CARTELLA o dei file IMAGE.</translation>
    </message>
    <message>
        <source>The source folder &apos;%1&apos; cannot be read.</source>
        <translation>Impossibile leggere la cartella di origine «%1».</translation>
    </message>
    <message>
        <source>The destination &apos;%1&apos; is not a folder.</source>
        <translation>La destinazione «%1» non è una cartella.</translation>
    </message>
    <message>
        <source>No watermark: give --logo FILE or --text TEXT.</source>
        <translation>Nessuna filigrana: indica --logo FILE o --text TESTO.</translation>
    </message>
    <message>
        <source>Stamp every image of FOLDER, listed as the window lists it.</source>
        <translation>Applica il timbro a ogni immagine di CARTELLA, elencata come nella finestra.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>CARTELLA</translation>
    </message>
    <message>
        <source>Write the results into FOLDER, made with its parents if missing (required).</source>
        <translation>Scrive i risultati in CARTELLA, creata insieme alle cartelle superiori se manca (obbligatorio).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TESTO</translation>
    </message>
    <message>
        <source>The text&apos;s font family (default Liberation Sans).</source>
        <translation>La famiglia di caratteri del testo (predefinita: Liberation Sans).</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>FAMIGLIA</translation>
    </message>
    <message>
        <source>The text&apos;s size in points (default 12).</source>
        <translation>La dimensione del testo in punti (predefinita: 12).</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PUNTI</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Testo in corsivo.</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Testo sottolineato.</translation>
    </message>
    <message>
        <source>The text&apos;s colour, #rrggbb or an SVG colour name (default black).</source>
        <translation>Il colore del testo, #rrggbb o un nome di colore SVG (predefinito: nero).</translation>
    </message>
    <message>
        <source>COLOUR</source>
        <translation>COLORE</translation>
    </message>
    <message>
        <source>The stamp&apos;s opacity, 0 (invisible) to 100 (default 100).</source>
        <translation>L’opacità del timbro, da 0 (invisibile) a 100 (predefinita: 100).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PERCENTUALE</translation>
    </message>
    <message>
        <source>Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center or lower-right.</source>
        <translation>Dove va il timbro: upper-left (predefinito), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center o lower-right.</translation>
    </message>
    <message>
        <source>PLACE</source>
        <translation>POSIZIONE</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS wide.</source>
        <translation>Ridimensiona i risultati a PIXEL di larghezza.</translation>
    </message>
    <message>
        <source>PIXELS</source>
        <translation>PIXEL</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS high.</source>
        <translation>Ridimensiona i risultati a PIXEL di altezza.</translation>
    </message>
    <message>
        <source>Keep the proportions: fit within the width and height given, of which one is enough.</source>
        <translation>Mantiene le proporzioni: adatta alla larghezza e all’altezza indicate, di cui ne basta una.</translation>
    </message>
    <message>
        <source>EXTENSION</source>
        <translation>ESTENSIONE</translation>
    </message>
    <message>
        <source>The results&apos; quality, 0 to 100 (default 85).</source>
        <translation>La qualità dei risultati, da 0 a 100 (predefinita: 85).</translation>
    </message>
    <message>
        <source>Write no metadata: the results keep none of their sources&apos; EXIF, IPTC, XMP or comment.</source>
        <translation>Non scrive metadati: i risultati non conservano EXIF, IPTC, XMP né commento delle immagini di origine.</translation>
    </message>
    <message>
        <source>Start from a settings file as the window saves it; the options given override it.</source>
        <translation>Parte da un file di impostazioni come quello salvato dalla finestra; le opzioni indicate hanno la precedenza.</translation>
    </message>
    <message>
        <source>Work on N images at once (default: one per processor thread).</source>
        <translation>Elabora N immagini alla volta (predefinito: una per thread del processore).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Show no progress, even on a terminal.</source>
        <translation>Non mostra l’avanzamento, nemmeno in un terminale.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostra questo aiuto ed esce.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostra la versione ed esce.</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;.</source>
        <translation>--%1 richiede %2, non «%3».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; cannot be read.</source>
        <translation>Impossibile leggere il file di impostazioni «%1».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a settings file.</source>
        <translation>Il file «%1» non è un file di impostazioni.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; holds %2=%3, which is not a value the window takes.</source>
        <translation>Il file di impostazioni «%1» contiene %2=%3, un valore che la finestra non accetta.</translation>
    </message>
    <message>
        <source>a font family installed here</source>
        <translation>una famiglia di caratteri installata qui</translation>
    </message>
    <message>
        <source>a number of points above 0 and up to 1000</source>
        <translation>un numero di punti maggiore di 0 e fino a 1000</translation>
    </message>
    <message>
        <source>#rrggbb or an SVG colour name</source>
        <translation>#rrggbb o un nome di colore SVG</translation>
    </message>
    <message>
        <source>a whole number from 0 to 100</source>
        <translation>un numero intero da 0 a 100</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>uno tra %1</translation>
    </message>
    <message>
        <source>a whole number of pixels from 1 to 9999</source>
        <translation>un numero intero di pixel da 1 a 9999</translation>
    </message>
    <message>
        <source>Stamp a watermark onto images, as the Imprinta window does.</source>
        <translation>Applica una filigrana alle immagini, come fa la finestra di Imprinta.</translation>
    </message>
    <message>
        <source>An image file to stamp, from any folder.</source>
        <translation>Un file immagine a cui applicare il timbro, da qualsiasi cartella.</translation>
    </message>
    <message>
        <source>a whole number from 1 to %1</source>
        <translation>un numero intero da 1 a %1</translation>
    </message>
    <message>
        <source>Stopped; the images written so far are whole.</source>
        <translation>Interrotto; le immagini scritte finora sono complete.</translation>
    </message>
    <message>
        <source>%1 of %2 images could not be written.</source>
        <translation>Non è stato possibile scrivere %1 immagini su %2.</translation>
    </message>
    <message>
        <source>%1 of %2 images</source>
        <translation>%1 immagini su %2</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; cannot be made.</source>
        <translation>Impossibile creare la cartella di destinazione «%1».</translation>
    </message>
    <message>
        <source>Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) of a side of each image (default: the logo&apos;s own size, or the text&apos;s points).</source>
        <translation>Scala il timbro, mantenendone le proporzioni, così che la sua larghezza sia PERCENTUALE (da 1 a 100) di un lato di ogni immagine (predefinito: la dimensione propria del logo, o i punti del testo).</translation>
    </message>
    <message>
        <source>The side --mark-size is measured on: width (default), height, shorter or longer.</source>
        <translation>Il lato su cui si misura --mark-size: width (predefinito), height, shorter o longer.</translation>
    </message>
    <message>
        <source>SIDE</source>
        <translation>LATO</translation>
    </message>
    <message>
        <source>Keep the stamp PERCENT (0 to 25) of each image&apos;s shorter side from the edges (default 0).</source>
        <translation>Tieni il timbro lontano dai bordi PERCENTUALE (da 0 a 25) del lato corto di ogni immagine (predefinito 0).</translation>
    </message>
    <message>
        <source>a whole number from 1 to 100</source>
        <translation>un numero intero da 1 a 100</translation>
    </message>
    <message>
        <source>a whole number from 0 to 25</source>
        <translation>un numero intero da 0 a 25</translation>
    </message>
    <message>
        <source>--relative-to needs --mark-size.</source>
        <translation>--relative-to richiede --mark-size.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;.</source>
        <translation>Nessuna immagine in «%1».</translation>
    </message>
    <message>
        <source>Bold text (otherwise regular).</source>
        <translation>Testo in grassetto (altrimenti normale).</translation>
    </message>
    <message>
        <source>The results&apos; extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, .ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out.</source>
        <translation>L’estensione dei risultati, che ne sceglie il formato: .bmp, .jpg, .jpeg (predefinita), .png, .ppm, .tiff, .xbm, .xpm, .webp o .avif; il punto si può omettere.</translation>
    </message>
    <message>
        <source>With --source, stamp the images of its sub-folders too, at any depth, each result in the same place under the destination.</source>
        <translation>Con --source, timbra anche le immagini delle sue sottocartelle, a qualsiasi profondità, ogni risultato nello stesso posto sotto la destinazione.</translation>
    </message>
    <message>
        <source>--recursive needs --source.</source>
        <translation>--recursive richiede --source.</translation>
    </message>
    <message>
        <source>Stamp one line of TEXT, in which the variables listed below stand for each image&apos;s own values.</source>
        <translation>Imprimi una riga di TESTO, in cui le variabili elencate sotto indicano i valori propri di ogni immagine.</translation>
    </message>
    <message>
        <source>Text variables:</source>
        <translation>Variabili del testo:</translation>
    </message>
    <message>
        <source>{{ and }} stand for braces.</source>
        <translation>{{ e }} indicano le parentesi graffe.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. -r takes them.</source>
        <translation>Nessuna immagine in «%1». Immagini nelle sue sottocartelle: %2. -r le include.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; is not a regular file.</source>
        <translation>L’immagine «%1» non è un file regolare.</translation>
    </message>
    <message>
        <source>Stamp the image FILE; with --text, the image and the text as one mark.</source>
        <translation>Applica l’immagine FILE; con --text, l’immagine e il testo come un unico timbro.</translation>
    </message>
    <message>
        <source>With --logo and --text, where the text goes: below (default) or beside the logo.</source>
        <translation>Con --logo e --text, dove va il testo: below (sotto il logo, predefinito) o beside (accanto).</translation>
    </message>
    <message>
        <source>Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a positive angle (default 0).</source>
        <translation>Ruota il timbro di GRADI (da -180 a 180) attorno al suo centro, in senso antiorario per un angolo positivo (predefinito 0).</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>GRADI</translation>
    </message>
    <message>
        <source>Repeat the stamp across each image, in rows each shifted by half a step; --tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp&apos;s size (default 50).</source>
        <translation>Ripeti il timbro su tutta l’immagine, in file spostate ciascuna di mezzo passo; --tile=SPAZIO imposta lo spazio tra le copie, dal 10 al 400 per cento della dimensione del timbro (predefinito 50).</translation>
    </message>
    <message>
        <source>below or beside</source>
        <translation>below o beside</translation>
    </message>
    <message>
        <source>a whole number from -180 to 180</source>
        <translation>un numero intero da -180 a 180</translation>
    </message>
    <message>
        <source>a whole number from 10 to 400</source>
        <translation>un numero intero da 10 a 400</translation>
    </message>
    <message>
        <source>--text-place needs --logo and --text.</source>
        <translation>--text-place richiede --logo e --text.</translation>
    </message>
    <message>
        <source>Draw a contrasting outline around the stamp: black around a light one, white around a dark one.</source>
        <translation>Disegna un contorno a contrasto intorno al timbro: nero intorno a uno chiaro, bianco intorno a uno scuro.</translation>
    </message>
    <message>
        <source>Draw a soft shadow under the stamp, down and to the right, in the outline&apos;s colour.</source>
        <translation>Disegna un&apos;ombra morbida sotto il timbro, spostata in basso a destra, del colore del contorno.</translation>
    </message>
    <message>
        <source>Make the text&apos;s colour (or a logo&apos;s of one colour) light or dark enough, on each image, to reach a contrast of 4.5:1 against the image under the stamp.</source>
        <translation>Schiarisce o scurisce il colore del testo (o quello di un logo di un solo colore) su ogni immagine quanto basta per raggiungere un contrasto di 4,5:1 con l&apos;immagine sotto il timbro.</translation>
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
        <translation>Origine</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Ridimensiona</translation>
    </message>
    <message>
        <source>Keep AspectRatio</source>
        <translation>Mantieni le proporzioni</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>Center Left</source>
        <translation>Al centro a sinistra</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>Upper Center</source>
        <translation>In alto al centro</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>Lower Center</source>
        <translation>In basso al centro</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>Center Right</source>
        <translation>Al centro a destra</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>Watermark Using</source>
        <translation>Filigrana</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Use Image</source>
        <translation>Usa un’immagine</translation>
    </message>
    <message>
        <source>Select image used for watermarking</source>
        <translation>Seleziona l’immagine della filigrana</translation>
    </message>
    <message>
        <source>Enter text used for watermarking</source>
        <translation>Inserisci il testo della filigrana</translation>
    </message>
    <message>
        <source>Use Text</source>
        <translation>Usa un testo</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Corsivo</translation>
    </message>
    <message>
        <source>I</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sottolineato</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Seleziona il carattere</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato di uscita</translation>
    </message>
    <message>
        <source>Output Quality (0 - 100)</source>
        <translation>Qualità di uscita (0–100)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni su Imprinta</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margine</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Include sub-folders</source>
        <translation>Includi sottocartelle</translation>
    </message>
    <message>
        <source>Insert a value of each photo, such as its name or the day it was taken</source>
        <translation>Inserisci un valore di ogni foto, come il suo nome o il giorno dello scatto</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Usa entrambi</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Repeat across the photo</source>
        <translation>Ripeti su tutta la foto</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombra</translation>
    </message>
    <message>
        <source>Automatic colour</source>
        <translation>Colore automatico</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview — Imprinta</source>
        <translation>Anteprima — Imprinta</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successiva</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>Choose a source folder to see its photos here.</source>
        <translation>Scegli una cartella di origine per vederne qui le foto.</translation>
    </message>
    <message>
        <source>The source folder holds no images.</source>
        <translation>La cartella di origine non contiene immagini.</translation>
    </message>
    <message>
        <source>Enter the text to stamp.</source>
        <translation>Inserisci il testo della filigrana.</translation>
    </message>
    <message>
        <source>Choose the watermark image.</source>
        <translation>Scegli l’immagine della filigrana.</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Impossibile leggere l’immagine della filigrana «%1».</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Impossibile leggere l’immagine «%1».</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Imposta una larghezza e un’altezza per le immagini prodotte.</translation>
    </message>
    <message>
        <source>The resized image would have no pixels.</source>
        <translation>L’immagine ridimensionata non avrebbe pixel.</translation>
    </message>
</context>
<context>
    <name>TextVariables</name>
    <message>
        <source>the file&apos;s name without its extension</source>
        <translation>il nome del file senza estensione</translation>
    </message>
    <message>
        <source>the file&apos;s name with its extension</source>
        <translation>il nome del file con estensione</translation>
    </message>
    <message>
        <source>the name of the photo&apos;s folder</source>
        <translation>il nome della cartella della foto</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the run: 1, 2, …</source>
        <translation>il numero della foto nell’elaborazione: 1, 2, …</translation>
    </message>
    <message>
        <source>its number with zeros to three digits: 001, 002, …</source>
        <translation>il suo numero con zeri fino a tre cifre: 001, 002, …</translation>
    </message>
    <message>
        <source>the number of photos in the run</source>
        <translation>il numero di foto dell’elaborazione</translation>
    </message>
    <message>
        <source>the day the photo was taken, as 2024-05-31</source>
        <translation>il giorno dello scatto, come 2024-05-31</translation>
    </message>
    <message>
        <source>the day it was taken, in a format of your own</source>
        <translation>il giorno dello scatto, in un formato a scelta</translation>
    </message>
    <message>
        <source>the time it was taken, as 14:05</source>
        <translation>l’ora dello scatto, come 14:05</translation>
    </message>
    <message>
        <source>the day of the run</source>
        <translation>il giorno dell’elaborazione</translation>
    </message>
    <message>
        <source>the camera&apos;s make and model</source>
        <translation>marca e modello della fotocamera</translation>
    </message>
    <message>
        <source>the lens</source>
        <translation>l’obiettivo</translation>
    </message>
    <message>
        <source>the exposure time, as 1/250 s</source>
        <translation>il tempo di esposizione, come 1/250 s</translation>
    </message>
    <message>
        <source>the aperture, as f/8</source>
        <translation>il diaframma, come f/8</translation>
    </message>
    <message>
        <source>the sensitivity, as ISO 200</source>
        <translation>la sensibilità, come ISO 200</translation>
    </message>
    <message>
        <source>the focal length, as 50 mm</source>
        <translation>la lunghezza focale, come 50 mm</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>l’autore</translation>
    </message>
    <message>
        <source>the copyright notice</source>
        <translation>la nota di copyright</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>il titolo</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>sconosciuto</translation>
    </message>
    <message>
        <source>the author, or the text after the bar where the photo names none</source>
        <translation>l’autore, o il testo dopo la barra se la foto non ne indica nessuno</translation>
    </message>
    <message>
        <source>“%1” in the text is not a variable.</source>
        <translation>«%1» nel testo non è una variabile.</translation>
    </message>
    <message>
        <source>“%1” in the text: the digits of {%2:…} are a number from 1 to %3.</source>
        <translation>«%1» nel testo: le cifre di {%2:…} sono un numero da 1 a %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.</source>
        <translation>«%1» nel testo: «%2» non è un formato di data od ora, come yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.</source>
        <translation>«%1» nel testo: «%2» non è un formato di data, come yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: {%2} takes no format.</source>
        <translation>«%1» nel testo: {%2} non accetta un formato.</translation>
    </message>
    <message>
        <source>The text has a “}” without its “{”; write }} for a brace.</source>
        <translation>Il testo ha una «}» senza la sua «{»; scrivi }} per una parentesi graffa.</translation>
    </message>
    <message>
        <source>The text has a “{” without its “}”; write {{ for a brace.</source>
        <translation>Il testo ha una «{» senza la sua «}»; scrivi {{ per una parentesi graffa.</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a long date in Qt&apos;s format letters</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>the day the file was last changed</source>
        <translation>il giorno dell&apos;ultima modifica del file</translation>
    </message>
    <message>
        <source>Formats: d day, M month, y year, H hour, m minute, s second, &apos;text&apos; as written</source>
        <translation>Formati: d giorno, M mese, y anno, H ora, m minuto, s secondo, &apos;testo&apos; così com&apos;è</translation>
    </message>
    <message>
        <source>{{ and }} write a brace</source>
        <translation>{{ e }} scrivono una parentesi graffa</translation>
    </message>
    <message>
        <source>“%1” in the text: write a text after the bar, or leave the bar out.</source>
        <translation>«%1» nel testo: scrivete un testo dopo la barra, o togliete la barra.</translation>
    </message>
    <message>
        <source>“%1” in the text: a date format takes no “%2”; its letters are %3.</source>
        <translation>«%1» nel testo: un formato di data non ammette «%2»; le sue lettere sono %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.</source>
        <translation>«%1» nel testo: «m» è il minuto, e non c’è l’ora; il mese è «MM».</translation>
    </message>
</context>
</TS>

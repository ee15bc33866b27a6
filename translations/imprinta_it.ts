<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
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
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</source>
        <translation>Immagini (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</translation>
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
</context>
</TS>

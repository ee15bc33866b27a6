<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>FailedImagesDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>These images got no result:</source>
        <translation>Estas imágenes no obtuvieron resultado:</translation>
    </message>
</context>
<context>
    <name>Imprinta</name>
    <message>
        <source>Open Source Directory</source>
        <translation>Abrir la carpeta de origen</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Abrir la carpeta de destino</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Seleccionar un archivo</translation>
    </message>
    <message>
        <source>About Imprinta</source>
        <translation>Acerca de Imprinta</translation>
    </message>
    <message>
        <source>&lt;b&gt;Imprinta:&lt;/b&gt; a simple program to impress text or logo over images.</source>
        <translation>&lt;b&gt;Imprinta:&lt;/b&gt; un programa sencillo para estampar un texto o un logotipo sobre imágenes.</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>The output files would replace the source images. Choose another destination folder or output format.</source>
        <translation>Los archivos de salida sustituirían a las imágenes de origen. Elija otra carpeta de destino u otro formato de salida.</translation>
    </message>
    <message>
        <source>Empty Path</source>
        <translation>Falta la ruta</translation>
    </message>
    <message>
        <source>Please enter a path to load images.</source>
        <translation>Indique la carpeta de la que cargar las imágenes.</translation>
    </message>
    <message>
        <source>Please enter a path to save images.</source>
        <translation>Indique la carpeta en la que guardar las imágenes.</translation>
    </message>
    <message>
        <source>Please enter a path for the watermark image.</source>
        <translation>Indique el archivo de imagen de la marca de agua.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>No se ha podido leer la imagen de la marca de agua «%1».</translation>
    </message>
    <message>
        <source>Empty Field</source>
        <translation>Campo vacío</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Indique un ancho y un alto para las imágenes de salida.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Processing Completed.</source>
        <translation>El procesamiento ha terminado.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>No se ha podido leer la imagen «%1».</translation>
    </message>
    <message>
        <source>An error occurred while saving the image &apos;%1&apos;</source>
        <translation>Se ha producido un error al guardar la imagen «%1»</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Tamaño propio</translation>
    </message>
    <message>
        <source>% of the width</source>
        <translation>% del ancho</translation>
    </message>
    <message>
        <source>% of the height</source>
        <translation>% del alto</translation>
    </message>
    <message>
        <source>% of the shorter side</source>
        <translation>% del lado más corto</translation>
    </message>
    <message>
        <source>% of the longer side</source>
        <translation>% del lado más largo</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</source>
        <translation>Imágenes (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</translation>
    </message>
    <message>
        <source>Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.</source>
        <translation>Estampar una marca de agua en cada imagen de una carpeta, en una ventana; imprinta-cli lo hace sin ella.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be read.</source>
        <translation>No se ha podido leer la carpeta «%1».</translation>
    </message>
    <message>
        <source>Don&apos;t show this again during this run</source>
        <translation>No volver a mostrar durante este proceso</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>1 photo chosen</source>
        <translation>1 foto elegida</translation>
    </message>
    <message numerus="yes">
        <source>%n photos chosen</source>
        <translation>
            <numerusform>%n foto elegida</numerusform>
            <numerusform>%n fotos elegidas</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not exist.</source>
        <translation>«%1» no existe.</translation>
    </message>
    <message>
        <source>Imprinta opens one folder, or photos, but not several folders or folders and photos together.</source>
        <translation>Imprinta abre una carpeta o fotos, pero no varias carpetas ni carpetas y fotos a la vez.</translation>
    </message>
    <message>
        <source>A folder to start with as the source, or photos to stamp.</source>
        <translation>Una carpeta con la que empezar como origen, o fotos que marcar.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a message, then why</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it ends before its last row</source>
        <translation>termina antes de su última fila</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is also written as &apos;%2&apos;</source>
        <translation>«%1» también se escribe como «%2»</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; has no result of its own: &apos;%2&apos; is also written as &apos;%3&apos;.</source>
        <translation>La imagen «%1» no tiene un resultado propio: «%2» también se escribe como «%3».</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; lies within the source folder: its images (%2) are results, so they are left out.</source>
        <translation>La carpeta de destino «%1» está dentro de la carpeta de origen: sus imágenes (%2) son resultados, así que se omiten.</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>No hay imágenes</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. &quot;%3&quot; takes them.</source>
        <translation>No hay imágenes en «%1». Imágenes en sus subcarpetas: %2. «%3» las incluye.</translation>
    </message>
    <message>
        <source>These sub-folders could not be read, so their images are left out:</source>
        <translation>Estas subcarpetas no se pudieron leer, así que se omiten sus imágenes:</translation>
    </message>
    <message>
        <source>Text below the logo</source>
        <translation>Texto debajo del logotipo</translation>
    </message>
    <message>
        <source>Text beside the logo</source>
        <translation>Texto al lado del logotipo</translation>
    </message>
    <message>
        <source>its image data is damaged</source>
        <translation>sus datos de imagen están dañados</translation>
    </message>
</context>
<context>
    <name>ImprintaCli</name>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both be written as &apos;%3&apos;.</source>
        <translation>«%1» y «%2» se escribirían ambos como «%3».</translation>
    </message>
    <message>
        <source>Keeping the aspect ratio needs --width or --height.</source>
        <translation>Para mantener la proporción hace falta --width o --height.</translation>
    </message>
    <message>
        <source>A resize needs both --width and --height, or --keep-aspect.</source>
        <translation>Para redimensionar hacen falta --width y --height, o --keep-aspect.</translation>
    </message>
    <message>
        <source>No destination folder: give --destination FOLDER.</source>
        <translation>No hay carpeta de destino: indique --destination CARPETA.</translation>
    </message>
    <message>
        <source>No images: give --source FOLDER or IMAGE files.</source>
        <translation>No hay imágenes: indique --source CARPETA o archivos IMAGE.</translation>
    </message>
    <message>
        <source>The source folder &apos;%1&apos; cannot be read.</source>
        <translation>No se puede leer la carpeta de origen «%1».</translation>
    </message>
    <message>
        <source>The destination &apos;%1&apos; is not a folder.</source>
        <translation>El destino «%1» no es una carpeta.</translation>
    </message>
    <message>
        <source>No watermark: give --logo FILE or --text TEXT.</source>
        <translation>No hay marca de agua: indique --logo ARCHIVO o --text TEXTO.</translation>
    </message>
    <message>
        <source>Stamp every image of FOLDER, listed as the window lists it.</source>
        <translation>Estampar todas las imágenes de CARPETA, listadas como en la ventana.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>CARPETA</translation>
    </message>
    <message>
        <source>Write the results into FOLDER, made with its parents if missing (required).</source>
        <translation>Escribir los resultados en CARPETA, que se crea junto con sus carpetas superiores si no existe (obligatorio).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>The text&apos;s font family (default Liberation Sans).</source>
        <translation>La familia tipográfica del texto (predeterminada: Liberation Sans).</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>FAMILIA</translation>
    </message>
    <message>
        <source>The text&apos;s size in points (default 12).</source>
        <translation>El tamaño del texto en puntos (predeterminado: 12).</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PUNTOS</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Texto en cursiva.</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Texto subrayado.</translation>
    </message>
    <message>
        <source>The text&apos;s colour, #rrggbb or an SVG colour name (default black).</source>
        <translation>El color del texto, #rrggbb o un nombre de color SVG (predeterminado: negro).</translation>
    </message>
    <message>
        <source>COLOUR</source>
        <translation>COLOR</translation>
    </message>
    <message>
        <source>The stamp&apos;s opacity, 0 (invisible) to 100 (default 100).</source>
        <translation>La opacidad de la marca, de 0 (invisible) a 100 (predeterminada: 100).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PORCENTAJE</translation>
    </message>
    <message>
        <source>Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center or lower-right.</source>
        <translation>Dónde va la marca: upper-left (predeterminado), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center o lower-right.</translation>
    </message>
    <message>
        <source>PLACE</source>
        <translation>LUGAR</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS wide.</source>
        <translation>Redimensionar los resultados a PÍXELES de ancho.</translation>
    </message>
    <message>
        <source>PIXELS</source>
        <translation>PÍXELES</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS high.</source>
        <translation>Redimensionar los resultados a PÍXELES de alto.</translation>
    </message>
    <message>
        <source>Keep the proportions: fit within the width and height given, of which one is enough.</source>
        <translation>Mantener las proporciones: ajustar al ancho y al alto indicados; basta con uno de los dos.</translation>
    </message>
    <message>
        <source>EXTENSION</source>
        <translation>EXTENSIÓN</translation>
    </message>
    <message>
        <source>The results&apos; quality, 0 to 100 (default 85).</source>
        <translation>La calidad de los resultados, de 0 a 100 (predeterminada: 85).</translation>
    </message>
    <message>
        <source>Write no metadata: the results keep none of their sources&apos; EXIF, IPTC, XMP or comment.</source>
        <translation>No escribir metadatos: los resultados no conservan nada del EXIF, IPTC, XMP ni del comentario de sus originales.</translation>
    </message>
    <message>
        <source>Start from a settings file as the window saves it; the options given override it.</source>
        <translation>Partir de un archivo de configuración como el que guarda la ventana; las opciones indicadas tienen prioridad.</translation>
    </message>
    <message>
        <source>Work on N images at once (default: one per processor thread).</source>
        <translation>Procesar N imágenes a la vez (predeterminado: una por hilo del procesador).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Show no progress, even on a terminal.</source>
        <translation>No mostrar el progreso, ni siquiera en un terminal.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;.</source>
        <translation>--%1 espera %2, no «%3».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; cannot be read.</source>
        <translation>No se puede leer el archivo de configuración «%1».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a settings file.</source>
        <translation>El archivo «%1» no es un archivo de configuración.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; holds %2=%3, which is not a value the window takes.</source>
        <translation>El archivo de configuración «%1» contiene %2=%3, un valor que la ventana no admite.</translation>
    </message>
    <message>
        <source>a font family installed here</source>
        <translation>una familia tipográfica instalada en este equipo</translation>
    </message>
    <message>
        <source>a number of points above 0 and up to 1000</source>
        <translation>un número de puntos mayor que 0 y de hasta 1000</translation>
    </message>
    <message>
        <source>#rrggbb or an SVG colour name</source>
        <translation>#rrggbb o un nombre de color SVG</translation>
    </message>
    <message>
        <source>a whole number from 0 to 100</source>
        <translation>un número entero de 0 a 100</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>uno de estos valores: %1</translation>
    </message>
    <message>
        <source>a whole number of pixels from 1 to 9999</source>
        <translation>un número entero de píxeles de 1 a 9999</translation>
    </message>
    <message>
        <source>Stamp a watermark onto images, as the Imprinta window does.</source>
        <translation>Estampar una marca de agua en imágenes, como lo hace la ventana de Imprinta.</translation>
    </message>
    <message>
        <source>An image file to stamp, from any folder.</source>
        <translation>Un archivo de imagen que estampar, de cualquier carpeta.</translation>
    </message>
    <message>
        <source>a whole number from 1 to %1</source>
        <translation>un número entero de 1 a %1</translation>
    </message>
    <message>
        <source>Stopped; the images written so far are whole.</source>
        <translation>Detenido; las imágenes escritas hasta ahora están completas.</translation>
    </message>
    <message>
        <source>%1 of %2 images could not be written.</source>
        <translation>No se pudieron escribir %1 de %2 imágenes.</translation>
    </message>
    <message>
        <source>%1 of %2 images</source>
        <translation>%1 de %2 imágenes</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; cannot be made.</source>
        <translation>No se puede crear la carpeta de destino «%1».</translation>
    </message>
    <message>
        <source>Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) of a side of each image (default: the logo&apos;s own size, or the text&apos;s points).</source>
        <translation>Escalar la marca, manteniendo sus proporciones, para que su ancho sea PORCENTAJE (1 a 100) de un lado de cada imagen (predeterminado: el tamaño propio del logotipo, o los puntos del texto).</translation>
    </message>
    <message>
        <source>The side --mark-size is measured on: width (default), height, shorter or longer.</source>
        <translation>El lado sobre el que se mide --mark-size: width (predeterminado), height, shorter o longer.</translation>
    </message>
    <message>
        <source>SIDE</source>
        <translation>LADO</translation>
    </message>
    <message>
        <source>Keep the stamp PERCENT (0 to 25) of each image&apos;s shorter side from the edges (default 0).</source>
        <translation>Separar la marca de los bordes PORCENTAJE (0 a 25) del lado más corto de cada imagen (predeterminado 0).</translation>
    </message>
    <message>
        <source>a whole number from 1 to 100</source>
        <translation>un número entero de 1 a 100</translation>
    </message>
    <message>
        <source>a whole number from 0 to 25</source>
        <translation>un número entero de 0 a 25</translation>
    </message>
    <message>
        <source>--relative-to needs --mark-size.</source>
        <translation>--relative-to necesita --mark-size.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;.</source>
        <translation>No hay imágenes en «%1».</translation>
    </message>
    <message>
        <source>Bold text (otherwise regular).</source>
        <translation>Texto en negrita (si no, normal).</translation>
    </message>
    <message>
        <source>The results&apos; extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, .ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out.</source>
        <translation>La extensión de los resultados, que elige su formato: .bmp, .jpg, .jpeg (predeterminada), .png, .ppm, .tiff, .xbm, .xpm, .webp o .avif; se puede omitir el punto.</translation>
    </message>
    <message>
        <source>With --source, stamp the images of its sub-folders too, at any depth, each result in the same place under the destination.</source>
        <translation>Con --source, sellar también las imágenes de sus subcarpetas, a cualquier profundidad, cada resultado en el mismo lugar bajo el destino.</translation>
    </message>
    <message>
        <source>--recursive needs --source.</source>
        <translation>--recursive necesita --source.</translation>
    </message>
    <message>
        <source>Stamp one line of TEXT, in which the variables listed below stand for each image&apos;s own values.</source>
        <translation>Estampar una línea de TEXTO, en la que las variables indicadas abajo representan los valores propios de cada imagen.</translation>
    </message>
    <message>
        <source>Text variables:</source>
        <translation>Variables del texto:</translation>
    </message>
    <message>
        <source>{{ and }} stand for braces.</source>
        <translation>{{ y }} representan llaves.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. -r takes them.</source>
        <translation>No hay imágenes en «%1». Imágenes en sus subcarpetas: %2. -r las incluye.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; is not a regular file.</source>
        <translation>La imagen «%1» no es un archivo normal.</translation>
    </message>
    <message>
        <source>Stamp the image FILE; with --text, the image and the text as one mark.</source>
        <translation>Estampar la imagen ARCHIVO; con --text, la imagen y el texto como una sola marca.</translation>
    </message>
    <message>
        <source>With --logo and --text, where the text goes: below (default) or beside the logo.</source>
        <translation>Con --logo y --text, dónde va el texto: below (debajo del logotipo, predeterminado) o beside (al lado).</translation>
    </message>
    <message>
        <source>Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a positive angle (default 0).</source>
        <translation>Girar la marca GRADOS (-180 a 180) sobre su centro, en sentido antihorario para un ángulo positivo (predeterminado 0).</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>GRADOS</translation>
    </message>
    <message>
        <source>Repeat the stamp across each image, in rows each shifted by half a step; --tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp&apos;s size (default 50).</source>
        <translation>Repetir la marca por toda la imagen, en filas desplazadas medio paso cada una; --tile=SEPARACIÓN fija el hueco entre copias, del 10 al 400 por ciento del tamaño de la marca (predeterminado 50).</translation>
    </message>
    <message>
        <source>below or beside</source>
        <translation>below o beside</translation>
    </message>
    <message>
        <source>a whole number from -180 to 180</source>
        <translation>un número entero de -180 a 180</translation>
    </message>
    <message>
        <source>a whole number from 10 to 400</source>
        <translation>un número entero de 10 a 400</translation>
    </message>
    <message>
        <source>--text-place needs --logo and --text.</source>
        <translation>--text-place necesita --logo y --text.</translation>
    </message>
    <message>
        <source>Draw a contrasting outline around the stamp: black around a light one, white around a dark one.</source>
        <translation>Dibujar un contorno contrastado alrededor de la marca: negro alrededor de una clara, blanco alrededor de una oscura.</translation>
    </message>
    <message>
        <source>Draw a soft shadow under the stamp, down and to the right, in the outline&apos;s colour.</source>
        <translation>Dibujar una sombra suave bajo la marca, desplazada hacia abajo y a la derecha, del color del contorno.</translation>
    </message>
    <message>
        <source>Make the text&apos;s colour (or a logo&apos;s of one colour) light or dark enough, on each image, to reach a contrast of 4.5:1 against the image under the stamp.</source>
        <translation>Aclarar u oscurecer el color del texto (o el de un logotipo de un solo color) en cada imagen lo bastante para alcanzar un contraste de 4,5:1 con la imagen bajo la marca.</translation>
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
        <translation>Origen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redimensionar</translation>
    </message>
    <message>
        <source>Keep AspectRatio</source>
        <translation>Mantener la proporción</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>Superior izquierda</translation>
    </message>
    <message>
        <source>Center Left</source>
        <translation>Centro izquierda</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>Inferior izquierda</translation>
    </message>
    <message>
        <source>Upper Center</source>
        <translation>Superior centro</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Lower Center</source>
        <translation>Inferior centro</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>Superior derecha</translation>
    </message>
    <message>
        <source>Center Right</source>
        <translation>Centro derecha</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>Inferior derecha</translation>
    </message>
    <message>
        <source>Watermark Using</source>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Use Image</source>
        <translation>Usar una imagen</translation>
    </message>
    <message>
        <source>Select image used for watermarking</source>
        <translation>Seleccionar la imagen de la marca de agua</translation>
    </message>
    <message>
        <source>Enter text used for watermarking</source>
        <translation>Escribir el texto de la marca de agua</translation>
    </message>
    <message>
        <source>Use Text</source>
        <translation>Usar un texto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>B</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Seleccionar la fuente</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Output Quality (0 - 100)</source>
        <translation>Calidad de salida (0–100)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de Imprinta</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Include sub-folders</source>
        <translation>Incluir subcarpetas</translation>
    </message>
    <message>
        <source>Insert a value of each photo, such as its name or the day it was taken</source>
        <translation>Insertar un valor de cada foto, como su nombre o el día en que se tomó</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Usar ambos</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Repeat across the photo</source>
        <translation>Repetir por toda la foto</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Automatic colour</source>
        <translation>Color automático</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview — Imprinta</source>
        <translation>Vista previa — Imprinta</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Choose a source folder to see its photos here.</source>
        <translation>Elija una carpeta de origen para ver aquí sus fotos.</translation>
    </message>
    <message>
        <source>The source folder holds no images.</source>
        <translation>La carpeta de origen no contiene imágenes.</translation>
    </message>
    <message>
        <source>Enter the text to stamp.</source>
        <translation>Escriba el texto de la marca de agua.</translation>
    </message>
    <message>
        <source>Choose the watermark image.</source>
        <translation>Elija la imagen de la marca de agua.</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>No se ha podido leer la imagen de la marca de agua «%1».</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>No se ha podido leer la imagen «%1».</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Indique un ancho y un alto para las imágenes de salida.</translation>
    </message>
    <message>
        <source>The resized image would have no pixels.</source>
        <translation>La imagen redimensionada no tendría píxeles.</translation>
    </message>
</context>
<context>
    <name>TextVariables</name>
    <message>
        <source>the file&apos;s name without its extension</source>
        <translation>el nombre del archivo sin su extensión</translation>
    </message>
    <message>
        <source>the file&apos;s name with its extension</source>
        <translation>el nombre del archivo con su extensión</translation>
    </message>
    <message>
        <source>the name of the photo&apos;s folder</source>
        <translation>el nombre de la carpeta de la foto</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the run: 1, 2, …</source>
        <translation>el número de la foto en la tanda: 1, 2, …</translation>
    </message>
    <message>
        <source>its number with zeros to three digits: 001, 002, …</source>
        <translation>su número con ceros hasta tres cifras: 001, 002, …</translation>
    </message>
    <message>
        <source>the number of photos in the run</source>
        <translation>el número de fotos de la tanda</translation>
    </message>
    <message>
        <source>the day the photo was taken, as 2024-05-31</source>
        <translation>el día en que se tomó la foto, como 2024-05-31</translation>
    </message>
    <message>
        <source>the day it was taken, in a format of your own</source>
        <translation>el día en que se tomó, en un formato propio</translation>
    </message>
    <message>
        <source>the time it was taken, as 14:05</source>
        <translation>la hora en que se tomó, como 14:05</translation>
    </message>
    <message>
        <source>the day of the run</source>
        <translation>el día de la tanda</translation>
    </message>
    <message>
        <source>the camera&apos;s make and model</source>
        <translation>la marca y el modelo de la cámara</translation>
    </message>
    <message>
        <source>the lens</source>
        <translation>el objetivo</translation>
    </message>
    <message>
        <source>the exposure time, as 1/250 s</source>
        <translation>el tiempo de exposición, como 1/250 s</translation>
    </message>
    <message>
        <source>the aperture, as f/8</source>
        <translation>la apertura, como f/8</translation>
    </message>
    <message>
        <source>the sensitivity, as ISO 200</source>
        <translation>la sensibilidad, como ISO 200</translation>
    </message>
    <message>
        <source>the focal length, as 50 mm</source>
        <translation>la distancia focal, como 50 mm</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>el autor</translation>
    </message>
    <message>
        <source>the copyright notice</source>
        <translation>el aviso de copyright</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>el título</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>the author, or the text after the bar where the photo names none</source>
        <translation>el autor, o el texto tras la barra si la foto no nombra ninguno</translation>
    </message>
    <message>
        <source>“%1” in the text is not a variable.</source>
        <translation>«%1» en el texto no es una variable.</translation>
    </message>
    <message>
        <source>“%1” in the text: the digits of {%2:…} are a number from 1 to %3.</source>
        <translation>«%1» en el texto: las cifras de {%2:…} son un número de 1 a %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.</source>
        <translation>«%1» en el texto: «%2» no es un formato de fecha u hora, como yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.</source>
        <translation>«%1» en el texto: «%2» no es un formato de fecha, como yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: {%2} takes no format.</source>
        <translation>«%1» en el texto: {%2} no admite formato.</translation>
    </message>
    <message>
        <source>The text has a “}” without its “{”; write }} for a brace.</source>
        <translation>El texto tiene una «}» sin su «{»; escriba }} para una llave.</translation>
    </message>
    <message>
        <source>The text has a “{” without its “}”; write {{ for a brace.</source>
        <translation>El texto tiene una «{» sin su «}»; escriba {{ para una llave.</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a long date in Qt&apos;s format letters</comment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>the day the file was last changed</source>
        <translation>el día en que se modificó el archivo por última vez</translation>
    </message>
    <message>
        <source>Formats: d day, M month, y year, H hour, m minute, s second, &apos;text&apos; as written</source>
        <translation>Formatos: d día, M mes, y año, H hora, m minuto, s segundo, &apos;texto&apos; tal cual</translation>
    </message>
    <message>
        <source>{{ and }} write a brace</source>
        <translation>{{ y }} escriben una llave</translation>
    </message>
    <message>
        <source>“%1” in the text: write a text after the bar, or leave the bar out.</source>
        <translation>«%1» en el texto: escriba un texto tras la barra, o quite la barra.</translation>
    </message>
    <message>
        <source>“%1” in the text: a date format takes no “%2”; its letters are %3.</source>
        <translation>«%1» en el texto: un formato de fecha no admite «%2»; sus letras son %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.</source>
        <translation>«%1» en el texto: «m» es el minuto, y no hay hora; el mes es «MM».</translation>
    </message>
</context>
</TS>

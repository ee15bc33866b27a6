<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</source>
        <translation>Imágenes (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</translation>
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
</context>
</TS>

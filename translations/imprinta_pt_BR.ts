<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Imprinta</name>
    <message>
        <source>Open Source Directory</source>
        <translation>Abrir a pasta de origem</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Abrir a pasta de destino</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Selecionar arquivo</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</source>
        <translation>Imagens (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</translation>
    </message>
    <message>
        <source>About Imprinta</source>
        <translation>Sobre o Imprinta</translation>
    </message>
    <message>
        <source>&lt;b&gt;Imprinta:&lt;/b&gt; a simple program to impress text or logo over images.</source>
        <translation>&lt;b&gt;Imprinta:&lt;/b&gt; um programa simples para aplicar um texto ou logotipo sobre imagens.</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>The output files would replace the source images. Choose another destination folder or output format.</source>
        <translation>Os arquivos de saída substituiriam as imagens de origem. Escolha outra pasta de destino ou outro formato de saída.</translation>
    </message>
    <message>
        <source>Empty Path</source>
        <translation>Caminho não informado</translation>
    </message>
    <message>
        <source>Please enter a path to load images.</source>
        <translation>Informe a pasta de onde carregar as imagens.</translation>
    </message>
    <message>
        <source>Please enter a path to save images.</source>
        <translation>Informe a pasta onde salvar as imagens.</translation>
    </message>
    <message>
        <source>Please enter a path for the watermark image.</source>
        <translation>Informe o arquivo de imagem da marca d’água.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Não foi possível ler a imagem da marca d’água “%1”.</translation>
    </message>
    <message>
        <source>Empty Field</source>
        <translation>Campo vazio</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Defina uma largura e uma altura para as imagens de saída.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Processing Completed.</source>
        <translation>O processamento foi concluído.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Não foi possível ler a imagem “%1”.</translation>
    </message>
    <message>
        <source>An error occurred while saving the image &apos;%1&apos;</source>
        <translation>Ocorreu um erro ao salvar a imagem “%1”</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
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
        <translation>Origem</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecionar</translation>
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
        <translation>Manter a proporção</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>Superior esquerdo</translation>
    </message>
    <message>
        <source>Center Left</source>
        <translation>Centro esquerdo</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>Upper Center</source>
        <translation>Superior central</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Lower Center</source>
        <translation>Inferior central</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>Superior direito</translation>
    </message>
    <message>
        <source>Center Right</source>
        <translation>Centro direito</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>Inferior direito</translation>
    </message>
    <message>
        <source>Watermark Using</source>
        <translation>Marca d’água</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Use Image</source>
        <translation>Usar imagem</translation>
    </message>
    <message>
        <source>Select image used for watermarking</source>
        <translation>Selecione a imagem da marca d’água</translation>
    </message>
    <message>
        <source>Enter text used for watermarking</source>
        <translation>Digite o texto da marca d’água</translation>
    </message>
    <message>
        <source>Use Text</source>
        <translation>Usar texto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>B</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Cor do texto</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Selecione a fonte</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <source>Output Quality (0 - 100)</source>
        <translation>Qualidade de saída (0–100)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre o Imprinta</translation>
    </message>
</context>
</TS>

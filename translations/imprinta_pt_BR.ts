<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>FailedImagesDialog</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>These images got no result:</source>
        <translation>Estas imagens não obtiveram resultado:</translation>
    </message>
</context>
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
    <message>
        <source>Own size</source>
        <translation>Tamanho próprio</translation>
    </message>
    <message>
        <source>% of the width</source>
        <translation>% da largura</translation>
    </message>
    <message>
        <source>% of the height</source>
        <translation>% da altura</translation>
    </message>
    <message>
        <source>% of the shorter side</source>
        <translation>% do lado menor</translation>
    </message>
    <message>
        <source>% of the longer side</source>
        <translation>% do lado maior</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</source>
        <translation>Imagens (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</translation>
    </message>
    <message>
        <source>Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.</source>
        <translation>Aplicar uma marca d’água a cada imagem de uma pasta, em uma janela; o imprinta-cli faz isso sem janela.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be read.</source>
        <translation>Não foi possível ler a pasta “%1”.</translation>
    </message>
    <message>
        <source>Don&apos;t show this again during this run</source>
        <translation>Não mostrar novamente durante este processamento</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>1 photo chosen</source>
        <translation>1 foto escolhida</translation>
    </message>
    <message numerus="yes">
        <source>%n photos chosen</source>
        <translation>
            <numerusform>%n foto escolhida</numerusform>
            <numerusform>%n fotos escolhidas</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not exist.</source>
        <translation>“%1” não existe.</translation>
    </message>
    <message>
        <source>Imprinta opens one folder, or photos, but not several folders or folders and photos together.</source>
        <translation>O Imprinta abre uma pasta ou fotos, mas não várias pastas nem pastas e fotos juntas.</translation>
    </message>
    <message>
        <source>A folder to start with as the source, or photos to stamp.</source>
        <translation>Uma pasta para começar como origem, ou fotos para marcar.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a message, then why</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it ends before its last row</source>
        <translation>ela termina antes da sua última linha</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is also written as &apos;%2&apos;</source>
        <translation>“%1” também é gravada como “%2”</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; has no result of its own: &apos;%2&apos; is also written as &apos;%3&apos;.</source>
        <translation>A imagem “%1” não tem um resultado próprio: “%2” também é gravada como “%3”.</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; lies within the source folder: its images (%2) are results, so they are left out.</source>
        <translation>A pasta de destino “%1” fica dentro da pasta de origem: suas imagens (%2) são resultados, por isso ficam de fora.</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Nenhuma imagem</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. &quot;%3&quot; takes them.</source>
        <translation>Nenhuma imagem em “%1”. Imagens em suas subpastas: %2. “%3” as inclui.</translation>
    </message>
    <message>
        <source>These sub-folders could not be read, so their images are left out:</source>
        <translation>Estas subpastas não puderam ser lidas, por isso suas imagens ficam de fora:</translation>
    </message>
    <message>
        <source>Text below the logo</source>
        <translation>Texto abaixo do logotipo</translation>
    </message>
    <message>
        <source>Text beside the logo</source>
        <translation>Texto ao lado do logotipo</translation>
    </message>
    <message>
        <source>its image data is damaged</source>
        <translation>seus dados de imagem estão danificados</translation>
    </message>
</context>
<context>
    <name>ImprintaCli</name>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both be written as &apos;%3&apos;.</source>
        <translation>“%1” e “%2” seriam ambos gravados como “%3”.</translation>
    </message>
    <message>
        <source>Keeping the aspect ratio needs --width or --height.</source>
        <translation>Para manter a proporção é preciso --width ou --height.</translation>
    </message>
    <message>
        <source>A resize needs both --width and --height, or --keep-aspect.</source>
        <translation>Para redimensionar é preciso --width e --height, ou --keep-aspect.</translation>
    </message>
    <message>
        <source>No destination folder: give --destination FOLDER.</source>
        <translation>Nenhuma pasta de destino: informe --destination PASTA.</translation>
    </message>
    <message>
        <source>No images: give --source FOLDER or IMAGE files.</source>
        <translation>Nenhuma imagem: informe --source PASTA ou arquivos IMAGE.</translation>
    </message>
    <message>
        <source>The source folder &apos;%1&apos; cannot be read.</source>
        <translation>Não é possível ler a pasta de origem “%1”.</translation>
    </message>
    <message>
        <source>The destination &apos;%1&apos; is not a folder.</source>
        <translation>O destino “%1” não é uma pasta.</translation>
    </message>
    <message>
        <source>No watermark: give --logo FILE or --text TEXT.</source>
        <translation>Nenhuma marca d’água: informe --logo ARQUIVO ou --text TEXTO.</translation>
    </message>
    <message>
        <source>Stamp every image of FOLDER, listed as the window lists it.</source>
        <translation>Marcar todas as imagens de PASTA, listadas como na janela.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>PASTA</translation>
    </message>
    <message>
        <source>Write the results into FOLDER, made with its parents if missing (required).</source>
        <translation>Gravar os resultados em PASTA, criada com as pastas superiores se não existir (obrigatório).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>The text&apos;s font family (default Liberation Sans).</source>
        <translation>A família de fontes do texto (padrão: Liberation Sans).</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>FAMÍLIA</translation>
    </message>
    <message>
        <source>The text&apos;s size in points (default 12).</source>
        <translation>O tamanho do texto em pontos (padrão: 12).</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>PONTOS</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Texto em itálico.</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Texto sublinhado.</translation>
    </message>
    <message>
        <source>The text&apos;s colour, #rrggbb or an SVG colour name (default black).</source>
        <translation>A cor do texto, #rrggbb ou um nome de cor SVG (padrão: preto).</translation>
    </message>
    <message>
        <source>COLOUR</source>
        <translation>COR</translation>
    </message>
    <message>
        <source>The stamp&apos;s opacity, 0 (invisible) to 100 (default 100).</source>
        <translation>A opacidade da marca, de 0 (invisível) a 100 (padrão: 100).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PORCENTAGEM</translation>
    </message>
    <message>
        <source>Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center or lower-right.</source>
        <translation>Onde a marca fica: upper-left (padrão), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center ou lower-right.</translation>
    </message>
    <message>
        <source>PLACE</source>
        <translation>POSIÇÃO</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS wide.</source>
        <translation>Redimensionar os resultados para PIXELS de largura.</translation>
    </message>
    <message>
        <source>PIXELS</source>
        <translation>PIXELS</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS high.</source>
        <translation>Redimensionar os resultados para PIXELS de altura.</translation>
    </message>
    <message>
        <source>Keep the proportions: fit within the width and height given, of which one is enough.</source>
        <translation>Manter as proporções: caber na largura e na altura informadas; basta uma delas.</translation>
    </message>
    <message>
        <source>EXTENSION</source>
        <translation>EXTENSÃO</translation>
    </message>
    <message>
        <source>The results&apos; quality, 0 to 100 (default 85).</source>
        <translation>A qualidade dos resultados, de 0 a 100 (padrão: 85).</translation>
    </message>
    <message>
        <source>Write no metadata: the results keep none of their sources&apos; EXIF, IPTC, XMP or comment.</source>
        <translation>Não gravar metadados: os resultados não mantêm EXIF, IPTC, XMP nem comentário das imagens de origem.</translation>
    </message>
    <message>
        <source>Start from a settings file as the window saves it; the options given override it.</source>
        <translation>Partir de um arquivo de configurações como o que a janela salva; as opções informadas têm prioridade.</translation>
    </message>
    <message>
        <source>Work on N images at once (default: one per processor thread).</source>
        <translation>Processar N imagens ao mesmo tempo (padrão: uma por thread do processador).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Show no progress, even on a terminal.</source>
        <translation>Não mostrar o progresso, nem mesmo em um terminal.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ajuda e sair.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar a versão e sair.</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;.</source>
        <translation>--%1 aceita %2, não “%3”.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; cannot be read.</source>
        <translation>Não é possível ler o arquivo de configurações “%1”.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a settings file.</source>
        <translation>O arquivo “%1” não é um arquivo de configurações.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; holds %2=%3, which is not a value the window takes.</source>
        <translation>O arquivo de configurações “%1” contém %2=%3, um valor que a janela não aceita.</translation>
    </message>
    <message>
        <source>a font family installed here</source>
        <translation>uma família de fontes instalada neste computador</translation>
    </message>
    <message>
        <source>a number of points above 0 and up to 1000</source>
        <translation>um número de pontos maior que 0 e até 1000</translation>
    </message>
    <message>
        <source>#rrggbb or an SVG colour name</source>
        <translation>#rrggbb ou um nome de cor SVG</translation>
    </message>
    <message>
        <source>a whole number from 0 to 100</source>
        <translation>um número inteiro de 0 a 100</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>um destes valores: %1</translation>
    </message>
    <message>
        <source>a whole number of pixels from 1 to 9999</source>
        <translation>um número inteiro de pixels de 1 a 9999</translation>
    </message>
    <message>
        <source>Stamp a watermark onto images, as the Imprinta window does.</source>
        <translation>Aplicar uma marca d’água a imagens, como faz a janela do Imprinta.</translation>
    </message>
    <message>
        <source>An image file to stamp, from any folder.</source>
        <translation>Um arquivo de imagem a marcar, de qualquer pasta.</translation>
    </message>
    <message>
        <source>a whole number from 1 to %1</source>
        <translation>um número inteiro de 1 a %1</translation>
    </message>
    <message>
        <source>Stopped; the images written so far are whole.</source>
        <translation>Interrompido; as imagens gravadas até agora estão completas.</translation>
    </message>
    <message>
        <source>%1 of %2 images could not be written.</source>
        <translation>Não foi possível gravar %1 de %2 imagens.</translation>
    </message>
    <message>
        <source>%1 of %2 images</source>
        <translation>%1 de %2 imagens</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; cannot be made.</source>
        <translation>Não é possível criar a pasta de destino “%1”.</translation>
    </message>
    <message>
        <source>Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) of a side of each image (default: the logo&apos;s own size, or the text&apos;s points).</source>
        <translation>Redimensionar a marca, mantendo suas proporções, para que sua largura seja PORCENTAGEM (1 a 100) de um lado de cada imagem (padrão: o tamanho próprio do logotipo, ou os pontos do texto).</translation>
    </message>
    <message>
        <source>The side --mark-size is measured on: width (default), height, shorter or longer.</source>
        <translation>O lado em que --mark-size é medido: width (padrão), height, shorter ou longer.</translation>
    </message>
    <message>
        <source>SIDE</source>
        <translation>LADO</translation>
    </message>
    <message>
        <source>Keep the stamp PERCENT (0 to 25) of each image&apos;s shorter side from the edges (default 0).</source>
        <translation>Manter a marca afastada das bordas PORCENTAGEM (0 a 25) do lado menor de cada imagem (padrão 0).</translation>
    </message>
    <message>
        <source>a whole number from 1 to 100</source>
        <translation>um número inteiro de 1 a 100</translation>
    </message>
    <message>
        <source>a whole number from 0 to 25</source>
        <translation>um número inteiro de 0 a 25</translation>
    </message>
    <message>
        <source>--relative-to needs --mark-size.</source>
        <translation>--relative-to precisa de --mark-size.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;.</source>
        <translation>Nenhuma imagem em “%1”.</translation>
    </message>
    <message>
        <source>Bold text (otherwise regular).</source>
        <translation>Texto em negrito (senão, normal).</translation>
    </message>
    <message>
        <source>The results&apos; extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, .ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out.</source>
        <translation>A extensão dos resultados, que define o formato: .bmp, .jpg, .jpeg (padrão), .png, .ppm, .tiff, .xbm, .xpm, .webp ou .avif; o ponto pode ser omitido.</translation>
    </message>
    <message>
        <source>With --source, stamp the images of its sub-folders too, at any depth, each result in the same place under the destination.</source>
        <translation>Com --source, carimbar também as imagens das suas subpastas, em qualquer profundidade, cada resultado no mesmo lugar sob o destino.</translation>
    </message>
    <message>
        <source>--recursive needs --source.</source>
        <translation>--recursive requer --source.</translation>
    </message>
    <message>
        <source>Stamp one line of TEXT, in which the variables listed below stand for each image&apos;s own values.</source>
        <translation>Carimbar uma linha de TEXTO, na qual as variáveis listadas abaixo representam os valores próprios de cada imagem.</translation>
    </message>
    <message>
        <source>Text variables:</source>
        <translation>Variáveis do texto:</translation>
    </message>
    <message>
        <source>{{ and }} stand for braces.</source>
        <translation>{{ e }} representam chaves.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. -r takes them.</source>
        <translation>Nenhuma imagem em “%1”. Imagens em suas subpastas: %2. -r as inclui.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; is not a regular file.</source>
        <translation>A imagem “%1” não é um arquivo comum.</translation>
    </message>
    <message>
        <source>Stamp the image FILE; with --text, the image and the text as one mark.</source>
        <translation>Carimbar a imagem ARQUIVO; com --text, a imagem e o texto como uma só marca.</translation>
    </message>
    <message>
        <source>With --logo and --text, where the text goes: below (default) or beside the logo.</source>
        <translation>Com --logo e --text, onde fica o texto: below (abaixo do logotipo, padrão) ou beside (ao lado).</translation>
    </message>
    <message>
        <source>Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a positive angle (default 0).</source>
        <translation>Girar a marca GRAUS (-180 a 180) em torno do centro, no sentido anti-horário para um ângulo positivo (padrão 0).</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>GRAUS</translation>
    </message>
    <message>
        <source>Repeat the stamp across each image, in rows each shifted by half a step; --tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp&apos;s size (default 50).</source>
        <translation>Repetir a marca por toda a imagem, em fileiras deslocadas meio passo cada uma; --tile=ESPAÇO define o vão entre as cópias, de 10 a 400 por cento do tamanho da marca (padrão 50).</translation>
    </message>
    <message>
        <source>below or beside</source>
        <translation>below ou beside</translation>
    </message>
    <message>
        <source>a whole number from -180 to 180</source>
        <translation>um número inteiro de -180 a 180</translation>
    </message>
    <message>
        <source>a whole number from 10 to 400</source>
        <translation>um número inteiro de 10 a 400</translation>
    </message>
    <message>
        <source>--text-place needs --logo and --text.</source>
        <translation>--text-place precisa de --logo e --text.</translation>
    </message>
    <message>
        <source>Draw a contrasting outline around the stamp: black around a light one, white around a dark one.</source>
        <translation>Desenhar um contorno contrastante ao redor da marca: preto ao redor de uma clara, branco ao redor de uma escura.</translation>
    </message>
    <message>
        <source>Draw a soft shadow under the stamp, down and to the right, in the outline&apos;s colour.</source>
        <translation>Desenhar uma sombra suave sob a marca, deslocada para baixo e para a direita, na cor do contorno.</translation>
    </message>
    <message>
        <source>Make the text&apos;s colour (or a logo&apos;s of one colour) light or dark enough, on each image, to reach a contrast of 4.5:1 against the image under the stamp.</source>
        <translation>Clarear ou escurecer a cor do texto (ou a de um logotipo de uma só cor) em cada imagem o suficiente para alcançar um contraste de 4,5:1 com a imagem sob a marca.</translation>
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
    <message>
        <source>Margin</source>
        <translation>Margem</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pré-visualizar</translation>
    </message>
    <message>
        <source>Include sub-folders</source>
        <translation>Incluir subpastas</translation>
    </message>
    <message>
        <source>Insert a value of each photo, such as its name or the day it was taken</source>
        <translation>Inserir um valor de cada foto, como o seu nome ou o dia em que foi tirada</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Usar ambos</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Repeat across the photo</source>
        <translation>Repetir por toda a foto</translation>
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
        <translation>Cor automática</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview — Imprinta</source>
        <translation>Pré-visualização — Imprinta</translation>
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
        <translation>Próxima</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Choose a source folder to see its photos here.</source>
        <translation>Escolha uma pasta de origem para ver as fotos dela aqui.</translation>
    </message>
    <message>
        <source>The source folder holds no images.</source>
        <translation>A pasta de origem não contém imagens.</translation>
    </message>
    <message>
        <source>Enter the text to stamp.</source>
        <translation>Digite o texto da marca d’água.</translation>
    </message>
    <message>
        <source>Choose the watermark image.</source>
        <translation>Escolha a imagem da marca d’água.</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Não foi possível ler a imagem da marca d’água “%1”.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Não foi possível ler a imagem “%1”.</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Defina uma largura e uma altura para as imagens de saída.</translation>
    </message>
    <message>
        <source>The resized image would have no pixels.</source>
        <translation>A imagem redimensionada não teria pixels.</translation>
    </message>
</context>
<context>
    <name>TextVariables</name>
    <message>
        <source>the file&apos;s name without its extension</source>
        <translation>o nome do arquivo sem a extensão</translation>
    </message>
    <message>
        <source>the file&apos;s name with its extension</source>
        <translation>o nome do arquivo com a extensão</translation>
    </message>
    <message>
        <source>the name of the photo&apos;s folder</source>
        <translation>o nome da pasta da foto</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the run: 1, 2, …</source>
        <translation>o número da foto no processamento: 1, 2, …</translation>
    </message>
    <message>
        <source>its number with zeros to three digits: 001, 002, …</source>
        <translation>o seu número com zeros até três dígitos: 001, 002, …</translation>
    </message>
    <message>
        <source>the number of photos in the run</source>
        <translation>o número de fotos do processamento</translation>
    </message>
    <message>
        <source>the day the photo was taken, as 2024-05-31</source>
        <translation>o dia em que a foto foi tirada, como 2024-05-31</translation>
    </message>
    <message>
        <source>the day it was taken, in a format of your own</source>
        <translation>o dia em que foi tirada, num formato próprio</translation>
    </message>
    <message>
        <source>the time it was taken, as 14:05</source>
        <translation>a hora em que foi tirada, como 14:05</translation>
    </message>
    <message>
        <source>the day of the run</source>
        <translation>o dia do processamento</translation>
    </message>
    <message>
        <source>the camera&apos;s make and model</source>
        <translation>a marca e o modelo da câmera</translation>
    </message>
    <message>
        <source>the lens</source>
        <translation>a lente</translation>
    </message>
    <message>
        <source>the exposure time, as 1/250 s</source>
        <translation>o tempo de exposição, como 1/250 s</translation>
    </message>
    <message>
        <source>the aperture, as f/8</source>
        <translation>a abertura, como f/8</translation>
    </message>
    <message>
        <source>the sensitivity, as ISO 200</source>
        <translation>a sensibilidade, como ISO 200</translation>
    </message>
    <message>
        <source>the focal length, as 50 mm</source>
        <translation>a distância focal, como 50 mm</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>o autor</translation>
    </message>
    <message>
        <source>the copyright notice</source>
        <translation>o aviso de direitos autorais</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>o título</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconhecido</translation>
    </message>
    <message>
        <source>the author, or the text after the bar where the photo names none</source>
        <translation>o autor, ou o texto após a barra quando a foto não indica nenhum</translation>
    </message>
    <message>
        <source>“%1” in the text is not a variable.</source>
        <translation>“%1” no texto não é uma variável.</translation>
    </message>
    <message>
        <source>“%1” in the text: the digits of {%2:…} are a number from 1 to %3.</source>
        <translation>“%1” no texto: os dígitos de {%2:…} são um número de 1 a %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.</source>
        <translation>“%1” no texto: “%2” não é um formato de data ou hora, como yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.</source>
        <translation>“%1” no texto: “%2” não é um formato de data, como yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: {%2} takes no format.</source>
        <translation>“%1” no texto: {%2} não aceita formato.</translation>
    </message>
    <message>
        <source>The text has a “}” without its “{”; write }} for a brace.</source>
        <translation>O texto tem uma “}” sem a sua “{”; escreva }} para uma chave.</translation>
    </message>
    <message>
        <source>The text has a “{” without its “}”; write {{ for a brace.</source>
        <translation>O texto tem uma “{” sem a sua “}”; escreva {{ para uma chave.</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a long date in Qt&apos;s format letters</comment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>the day the file was last changed</source>
        <translation>o dia em que o arquivo foi alterado pela última vez</translation>
    </message>
    <message>
        <source>Formats: d day, M month, y year, H hour, m minute, s second, &apos;text&apos; as written</source>
        <translation>Formatos: d dia, M mês, y ano, H hora, m minuto, s segundo, &apos;texto&apos; como escrito</translation>
    </message>
    <message>
        <source>{{ and }} write a brace</source>
        <translation>{{ e }} escrevem uma chave</translation>
    </message>
    <message>
        <source>“%1” in the text: write a text after the bar, or leave the bar out.</source>
        <translation>“%1” no texto: escreva um texto depois da barra, ou retire a barra.</translation>
    </message>
    <message>
        <source>“%1” in the text: a date format takes no “%2”; its letters are %3.</source>
        <translation>“%1” no texto: um formato de data não aceita “%2”; suas letras são %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.</source>
        <translation>“%1” no texto: “m” é o minuto, e não há hora; o mês é “MM”.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FailedImagesDialog</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>These images got no result:</source>
        <translation>Ces images n’ont obtenu aucun résultat&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Imprinta</name>
    <message>
        <source>Open Source Directory</source>
        <translation>Ouvrir le dossier source</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Ouvrir le dossier de destination</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>About Imprinta</source>
        <translation>À propos d’Imprinta</translation>
    </message>
    <message>
        <source>&lt;b&gt;Imprinta:&lt;/b&gt; a simple program to impress text or logo over images.</source>
        <translation>&lt;b&gt;Imprinta&#xa0;:&lt;/b&gt; un programme simple pour apposer un texte ou un logo sur des images.</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>The output files would replace the source images. Choose another destination folder or output format.</source>
        <translation>Les fichiers produits remplaceraient les images source. Choisissez un autre dossier de destination ou un autre format de sortie.</translation>
    </message>
    <message>
        <source>Empty Path</source>
        <translation>Chemin manquant</translation>
    </message>
    <message>
        <source>Please enter a path to load images.</source>
        <translation>Veuillez indiquer le dossier des images à charger.</translation>
    </message>
    <message>
        <source>Please enter a path to save images.</source>
        <translation>Veuillez indiquer le dossier où enregistrer les images.</translation>
    </message>
    <message>
        <source>Please enter a path for the watermark image.</source>
        <translation>Veuillez indiquer le fichier image du filigrane.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Impossible de lire l’image du filigrane «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Empty Field</source>
        <translation>Champ vide</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Indiquez une largeur et une hauteur pour les images produites.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Processing Completed.</source>
        <translation>Le traitement est terminé.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Impossible de lire l’image «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>An error occurred while saving the image &apos;%1&apos;</source>
        <translation>Une erreur s’est produite lors de l’enregistrement de l’image «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Own size</source>
        <translation>Taille propre</translation>
    </message>
    <message>
        <source>% of the width</source>
        <translation>% de la largeur</translation>
    </message>
    <message>
        <source>% of the height</source>
        <translation>% de la hauteur</translation>
    </message>
    <message>
        <source>% of the shorter side</source>
        <translation>% du petit côté</translation>
    </message>
    <message>
        <source>% of the longer side</source>
        <translation>% du grand côté</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</source>
        <translation>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic *.heif *.avif *.webp)</translation>
    </message>
    <message>
        <source>Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.</source>
        <translation>Apposer un filigrane sur chaque image d’un dossier, dans une fenêtre ; imprinta-cli le fait sans fenêtre.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be read.</source>
        <translation>Impossible de lire le dossier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Don&apos;t show this again during this run</source>
        <translation>Ne plus afficher pendant ce traitement</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>1 photo chosen</source>
        <translation>1 photo choisie</translation>
    </message>
    <message numerus="yes">
        <source>%n photos chosen</source>
        <translation>
            <numerusform>%n photo choisie</numerusform>
            <numerusform>%n photos choisies</numerusform>
        </translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not exist.</source>
        <translation>«&#xa0;%1&#xa0;» n’existe pas.</translation>
    </message>
    <message>
        <source>Imprinta opens one folder, or photos, but not several folders or folders and photos together.</source>
        <translation>Imprinta ouvre un dossier ou des photos, mais pas plusieurs dossiers ni des dossiers et des photos à la fois.</translation>
    </message>
    <message>
        <source>A folder to start with as the source, or photos to stamp.</source>
        <translation>Un dossier à prendre comme source au démarrage, ou des photos à filigraner.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a message, then why</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is also written as &apos;%2&apos;</source>
        <translation>«&#xa0;%1&#xa0;» est aussi écrite sous le nom «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; has no result of its own: &apos;%2&apos; is also written as &apos;%3&apos;.</source>
        <translation>L’image «&#xa0;%1&#xa0;» n’a pas de résultat propre&#xa0;: «&#xa0;%2&#xa0;» est aussi écrite sous le nom «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; lies within the source folder: its images (%2) are results, so they are left out.</source>
        <translation>Le dossier de destination «&#xa0;%1&#xa0;» se trouve dans le dossier source&#xa0;: ses images (%2) sont des résultats et sont donc laissées de côté.</translation>
    </message>
    <message>
        <source>No Images</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. &quot;%3&quot; takes them.</source>
        <translation>Aucune image dans «&#xa0;%1&#xa0;». Images dans ses sous-dossiers&#xa0;: %2. «&#xa0;%3&#xa0;» les prend.</translation>
    </message>
    <message>
        <source>These sub-folders could not be read, so their images are left out:</source>
        <translation>Ces sous-dossiers n’ont pas pu être lus, leurs images sont donc laissées de côté&#xa0;:</translation>
    </message>
    <message>
        <source>Text below the logo</source>
        <translation>Texte sous le logo</translation>
    </message>
    <message>
        <source>Text beside the logo</source>
        <translation>Texte à côté du logo</translation>
    </message>
    <message>
        <source>it ends before its last row</source>
        <translation>elle se termine avant sa dernière ligne</translation>
    </message>
    <message>
        <source>its image data is damaged</source>
        <translation>ses données d’image sont endommagées</translation>
    </message>
</context>
<context>
    <name>ImprintaCli</name>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; would both be written as &apos;%3&apos;.</source>
        <translation>«&#xa0;%1&#xa0;» et «&#xa0;%2&#xa0;» seraient tous deux écrits sous le nom «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>Keeping the aspect ratio needs --width or --height.</source>
        <translation>Conserver les proportions demande --width ou --height.</translation>
    </message>
    <message>
        <source>A resize needs both --width and --height, or --keep-aspect.</source>
        <translation>Un redimensionnement demande --width et --height, ou --keep-aspect.</translation>
    </message>
    <message>
        <source>No destination folder: give --destination FOLDER.</source>
        <translation>Aucun dossier de destination&#xa0;: indiquez --destination DOSSIER.</translation>
    </message>
    <message>
        <source>No images: give --source FOLDER or IMAGE files.</source>
        <translation>Aucune image&#xa0;: indiquez --source DOSSIER ou des fichiers IMAGE.</translation>
    </message>
    <message>
        <source>The source folder &apos;%1&apos; cannot be read.</source>
        <translation>Impossible de lire le dossier source «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The destination &apos;%1&apos; is not a folder.</source>
        <translation>La destination «&#xa0;%1&#xa0;» n’est pas un dossier.</translation>
    </message>
    <message>
        <source>No watermark: give --logo FILE or --text TEXT.</source>
        <translation>Aucun filigrane&#xa0;: indiquez --logo FICHIER ou --text TEXTE.</translation>
    </message>
    <message>
        <source>Stamp every image of FOLDER, listed as the window lists it.</source>
        <translation>Marquer chaque image de DOSSIER, listée comme dans la fenêtre.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>Write the results into FOLDER, made with its parents if missing (required).</source>
        <translation>Écrire les résultats dans DOSSIER, créé avec ses parents s’il n’existe pas (obligatoire).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>The text&apos;s font family (default Liberation Sans).</source>
        <translation>La famille de police du texte (par défaut Liberation Sans).</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>FAMILLE</translation>
    </message>
    <message>
        <source>The text&apos;s size in points (default 12).</source>
        <translation>La taille du texte en points (par défaut 12).</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>POINTS</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Texte en italique.</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Texte souligné.</translation>
    </message>
    <message>
        <source>The text&apos;s colour, #rrggbb or an SVG colour name (default black).</source>
        <translation>La couleur du texte, #rrggbb ou un nom de couleur SVG (par défaut noir).</translation>
    </message>
    <message>
        <source>COLOUR</source>
        <translation>COULEUR</translation>
    </message>
    <message>
        <source>The stamp&apos;s opacity, 0 (invisible) to 100 (default 100).</source>
        <translation>L’opacité de la marque, de 0 (invisible) à 100 (par défaut 100).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>POURCENTAGE</translation>
    </message>
    <message>
        <source>Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center or lower-right.</source>
        <translation>L’emplacement de la marque&#xa0;: upper-left (par défaut), upper-center, upper-right, center-left, center, center-right, lower-left, lower-center ou lower-right.</translation>
    </message>
    <message>
        <source>PLACE</source>
        <translation>EMPLACEMENT</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS wide.</source>
        <translation>Redimensionner les résultats à PIXELS de large.</translation>
    </message>
    <message>
        <source>PIXELS</source>
        <translation>PIXELS</translation>
    </message>
    <message>
        <source>Resize the results to PIXELS high.</source>
        <translation>Redimensionner les résultats à PIXELS de haut.</translation>
    </message>
    <message>
        <source>Keep the proportions: fit within the width and height given, of which one is enough.</source>
        <translation>Conserver les proportions&#xa0;: tenir dans la largeur et la hauteur données, dont une seule suffit.</translation>
    </message>
    <message>
        <source>EXTENSION</source>
        <translation>EXTENSION</translation>
    </message>
    <message>
        <source>The results&apos; quality, 0 to 100 (default 85).</source>
        <translation>La qualité des résultats, de 0 à 100 (par défaut 85).</translation>
    </message>
    <message>
        <source>Write no metadata: the results keep none of their sources&apos; EXIF, IPTC, XMP or comment.</source>
        <translation>N’écrire aucune métadonnée&#xa0;: les résultats ne gardent ni l’EXIF, ni l’IPTC, ni le XMP, ni le commentaire de leurs sources.</translation>
    </message>
    <message>
        <source>Start from a settings file as the window saves it; the options given override it.</source>
        <translation>Partir d’un fichier de réglages tel que la fenêtre l’enregistre&#xa0;; les options données ont la priorité.</translation>
    </message>
    <message>
        <source>Work on N images at once (default: one per processor thread).</source>
        <translation>Traiter N images à la fois (par défaut&#xa0;: une par thread du processeur).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Show no progress, even on a terminal.</source>
        <translation>N’afficher aucune progression, même dans un terminal.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;.</source>
        <translation>--%1 attend %2, et non «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; cannot be read.</source>
        <translation>Impossible de lire le fichier de réglages «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a settings file.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n’est pas un fichier de réglages.</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; holds %2=%3, which is not a value the window takes.</source>
        <translation>Le fichier de réglages «&#xa0;%1&#xa0;» contient %2=%3, une valeur que la fenêtre n’accepte pas.</translation>
    </message>
    <message>
        <source>a font family installed here</source>
        <translation>une famille de police installée ici</translation>
    </message>
    <message>
        <source>a number of points above 0 and up to 1000</source>
        <translation>un nombre de points supérieur à 0 et jusqu’à 1000</translation>
    </message>
    <message>
        <source>#rrggbb or an SVG colour name</source>
        <translation>#rrggbb ou un nom de couleur SVG</translation>
    </message>
    <message>
        <source>a whole number from 0 to 100</source>
        <translation>un nombre entier de 0 à 100</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>une des valeurs suivantes&#xa0;: %1</translation>
    </message>
    <message>
        <source>a whole number of pixels from 1 to 9999</source>
        <translation>un nombre entier de pixels de 1 à 9999</translation>
    </message>
    <message>
        <source>Stamp a watermark onto images, as the Imprinta window does.</source>
        <translation>Apposer un filigrane sur des images, comme le fait la fenêtre d’Imprinta.</translation>
    </message>
    <message>
        <source>An image file to stamp, from any folder.</source>
        <translation>Un fichier image à marquer, de n’importe quel dossier.</translation>
    </message>
    <message>
        <source>a whole number from 1 to %1</source>
        <translation>un nombre entier de 1 à %1</translation>
    </message>
    <message>
        <source>Stopped; the images written so far are whole.</source>
        <translation>Arrêté&#xa0;; les images écrites jusqu’ici sont complètes.</translation>
    </message>
    <message>
        <source>%1 of %2 images could not be written.</source>
        <translation>%1 images sur %2 n’ont pas pu être écrites.</translation>
    </message>
    <message>
        <source>%1 of %2 images</source>
        <translation>%1 images sur %2</translation>
    </message>
    <message>
        <source>The destination folder &apos;%1&apos; cannot be made.</source>
        <translation>Impossible de créer le dossier de destination «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) of a side of each image (default: the logo&apos;s own size, or the text&apos;s points).</source>
        <translation>Mettre la marque à l’échelle, en gardant ses proportions, pour que sa largeur soit POURCENTAGE (1 à 100) d’un côté de chaque image (par défaut&#xa0;: la taille propre du logo, ou les points du texte).</translation>
    </message>
    <message>
        <source>The side --mark-size is measured on: width (default), height, shorter or longer.</source>
        <translation>Le côté sur lequel --mark-size se mesure&#xa0;: width (par défaut), height, shorter ou longer.</translation>
    </message>
    <message>
        <source>SIDE</source>
        <translation>CÔTÉ</translation>
    </message>
    <message>
        <source>Keep the stamp PERCENT (0 to 25) of each image&apos;s shorter side from the edges (default 0).</source>
        <translation>Écarter la marque des bords de POURCENTAGE (0 à 25) du petit côté de chaque image (0 par défaut).</translation>
    </message>
    <message>
        <source>a whole number from 1 to 100</source>
        <translation>un nombre entier de 1 à 100</translation>
    </message>
    <message>
        <source>a whole number from 0 to 25</source>
        <translation>un nombre entier de 0 à 25</translation>
    </message>
    <message>
        <source>--relative-to needs --mark-size.</source>
        <translation>--relative-to demande --mark-size.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;.</source>
        <translation>Aucune image dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Bold text (otherwise regular).</source>
        <translation>Texte en gras (sinon normal).</translation>
    </message>
    <message>
        <source>The results&apos; extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, .ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out.</source>
        <translation>L’extension des résultats, qui choisit leur format&#xa0;: .bmp, .jpg, .jpeg (par défaut), .png, .ppm, .tiff, .xbm, .xpm, .webp ou .avif&#xa0;; le point peut être omis.</translation>
    </message>
    <message>
        <source>With --source, stamp the images of its sub-folders too, at any depth, each result in the same place under the destination.</source>
        <translation>Avec --source, marquer aussi les images de ses sous-dossiers, à toute profondeur, chaque résultat au même endroit sous la destination.</translation>
    </message>
    <message>
        <source>--recursive needs --source.</source>
        <translation>--recursive nécessite --source.</translation>
    </message>
    <message>
        <source>Stamp one line of TEXT, in which the variables listed below stand for each image&apos;s own values.</source>
        <translation>Apposer une ligne de TEXTE, dans laquelle les variables listées ci-dessous représentent les valeurs propres à chaque image.</translation>
    </message>
    <message>
        <source>Text variables:</source>
        <translation>Variables du texte :</translation>
    </message>
    <message>
        <source>{{ and }} stand for braces.</source>
        <translation>{{ et }} représentent des accolades.</translation>
    </message>
    <message>
        <source>No images in &apos;%1&apos;. Images in its sub-folders: %2. -r takes them.</source>
        <translation>Aucune image dans «&#xa0;%1&#xa0;». Images dans ses sous-dossiers&#xa0;: %2. -r les prend.</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; is not a regular file.</source>
        <translation>L’image «&#xa0;%1&#xa0;» n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Stamp the image FILE; with --text, the image and the text as one mark.</source>
        <translation>Apposer l’image FICHIER ; avec --text, l’image et le texte en une seule marque.</translation>
    </message>
    <message>
        <source>With --logo and --text, where the text goes: below (default) or beside the logo.</source>
        <translation>Avec --logo et --text, où va le texte : below (sous le logo, par défaut) ou beside (à côté).</translation>
    </message>
    <message>
        <source>Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a positive angle (default 0).</source>
        <translation>Tourner la marque de DEGRÉS (-180 à 180) autour de son centre, dans le sens antihoraire pour un angle positif (0 par défaut).</translation>
    </message>
    <message>
        <source>DEGREES</source>
        <translation>DEGRÉS</translation>
    </message>
    <message>
        <source>Repeat the stamp across each image, in rows each shifted by half a step; --tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp&apos;s size (default 50).</source>
        <translation>Répéter la marque sur toute l’image, en rangées décalées chacune d’un demi-pas ; --tile=ÉCART fixe l’espace entre les copies, de 10 à 400 pour cent de la taille de la marque (50 par défaut).</translation>
    </message>
    <message>
        <source>below or beside</source>
        <translation>below ou beside</translation>
    </message>
    <message>
        <source>a whole number from -180 to 180</source>
        <translation>un nombre entier de -180 à 180</translation>
    </message>
    <message>
        <source>a whole number from 10 to 400</source>
        <translation>un nombre entier de 10 à 400</translation>
    </message>
    <message>
        <source>--text-place needs --logo and --text.</source>
        <translation>--text-place demande --logo et --text.</translation>
    </message>
    <message>
        <source>Draw a contrasting outline around the stamp: black around a light one, white around a dark one.</source>
        <translation>Tracer un contour contrasté autour de la marque : noir autour d’une marque claire, blanc autour d’une marque sombre.</translation>
    </message>
    <message>
        <source>Draw a soft shadow under the stamp, down and to the right, in the outline&apos;s colour.</source>
        <translation>Dessiner une ombre douce sous la marque, décalée vers le bas et la droite, de la couleur du contour.</translation>
    </message>
    <message>
        <source>Make the text&apos;s colour (or a logo&apos;s of one colour) light or dark enough, on each image, to reach a contrast of 4.5:1 against the image under the stamp.</source>
        <translation>Éclaircir ou assombrir la couleur du texte (ou celle d’un logo d’une seule couleur) sur chaque image juste assez pour atteindre un contraste de 4,5:1 avec l’image sous la marque.</translation>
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
        <translation>Source</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redimensionner</translation>
    </message>
    <message>
        <source>Keep AspectRatio</source>
        <translation>Conserver les proportions</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>Center Left</source>
        <translation>Au milieu à gauche</translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>Upper Center</source>
        <translation>En haut au centre</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Au centre</translation>
    </message>
    <message>
        <source>Lower Center</source>
        <translation>En bas au centre</translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>Center Right</source>
        <translation>Au milieu à droite</translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>Watermark Using</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Use Image</source>
        <translation>Utiliser une image</translation>
    </message>
    <message>
        <source>Select image used for watermarking</source>
        <translation>Choisir l’image du filigrane</translation>
    </message>
    <message>
        <source>Enter text used for watermarking</source>
        <translation>Saisir le texte du filigrane</translation>
    </message>
    <message>
        <source>Use Text</source>
        <translation>Utiliser un texte</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Select font</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Output Quality (0 - 100)</source>
        <translation>Qualité de sortie (0–100)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos d’Imprinta</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Include sub-folders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Insert a value of each photo, such as its name or the day it was taken</source>
        <translation>Insérer une valeur de chaque photo, comme son nom ou le jour de la prise de vue</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Utiliser les deux</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Repeat across the photo</source>
        <translation>Répéter sur toute la photo</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Automatic colour</source>
        <translation>Couleur automatique</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview — Imprinta</source>
        <translation>Aperçu — Imprinta</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Choose a source folder to see its photos here.</source>
        <translation>Choisissez un dossier source pour voir ici ses photos.</translation>
    </message>
    <message>
        <source>The source folder holds no images.</source>
        <translation>Le dossier source ne contient aucune image.</translation>
    </message>
    <message>
        <source>Enter the text to stamp.</source>
        <translation>Saisissez le texte du filigrane.</translation>
    </message>
    <message>
        <source>Choose the watermark image.</source>
        <translation>Choisissez l’image du filigrane.</translation>
    </message>
    <message>
        <source>The watermark image &apos;%1&apos; could not be read.</source>
        <translation>Impossible de lire l’image du filigrane «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; could not be read.</source>
        <translation>Impossible de lire l’image «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Set a width and a height for the output images.</source>
        <translation>Indiquez une largeur et une hauteur pour les images produites.</translation>
    </message>
    <message>
        <source>The resized image would have no pixels.</source>
        <translation>L’image redimensionnée n’aurait aucun pixel.</translation>
    </message>
</context>
<context>
    <name>TextVariables</name>
    <message>
        <source>the file&apos;s name without its extension</source>
        <translation>le nom du fichier sans son extension</translation>
    </message>
    <message>
        <source>the file&apos;s name with its extension</source>
        <translation>le nom du fichier avec son extension</translation>
    </message>
    <message>
        <source>the name of the photo&apos;s folder</source>
        <translation>le nom du dossier de la photo</translation>
    </message>
    <message>
        <source>the photo&apos;s number in the run: 1, 2, …</source>
        <translation>le numéro de la photo dans le traitement : 1, 2, …</translation>
    </message>
    <message>
        <source>its number with zeros to three digits: 001, 002, …</source>
        <translation>son numéro complété de zéros sur trois chiffres : 001, 002, …</translation>
    </message>
    <message>
        <source>the number of photos in the run</source>
        <translation>le nombre de photos du traitement</translation>
    </message>
    <message>
        <source>the day the photo was taken, as 2024-05-31</source>
        <translation>le jour de la prise de vue, par exemple 2024-05-31</translation>
    </message>
    <message>
        <source>the day it was taken, in a format of your own</source>
        <translation>le jour de la prise de vue, dans un format de votre choix</translation>
    </message>
    <message>
        <source>the time it was taken, as 14:05</source>
        <translation>l’heure de la prise de vue, par exemple 14:05</translation>
    </message>
    <message>
        <source>the day of the run</source>
        <translation>le jour du traitement</translation>
    </message>
    <message>
        <source>the camera&apos;s make and model</source>
        <translation>la marque et le modèle de l’appareil</translation>
    </message>
    <message>
        <source>the lens</source>
        <translation>l’objectif</translation>
    </message>
    <message>
        <source>the exposure time, as 1/250 s</source>
        <translation>le temps de pose, par exemple 1/250 s</translation>
    </message>
    <message>
        <source>the aperture, as f/8</source>
        <translation>l’ouverture, par exemple f/8</translation>
    </message>
    <message>
        <source>the sensitivity, as ISO 200</source>
        <translation>la sensibilité, par exemple ISO 200</translation>
    </message>
    <message>
        <source>the focal length, as 50 mm</source>
        <translation>la focale, par exemple 50 mm</translation>
    </message>
    <message>
        <source>the author</source>
        <translation>l’auteur</translation>
    </message>
    <message>
        <source>the copyright notice</source>
        <translation>la mention de copyright</translation>
    </message>
    <message>
        <source>the title</source>
        <translation>le titre</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>the author, or the text after the bar where the photo names none</source>
        <translation>l’auteur, ou le texte après la barre si la photo n’en nomme aucun</translation>
    </message>
    <message>
        <source>“%1” in the text is not a variable.</source>
        <translation>« %1 » dans le texte n’est pas une variable.</translation>
    </message>
    <message>
        <source>“%1” in the text: the digits of {%2:…} are a number from 1 to %3.</source>
        <translation>« %1 » dans le texte : les chiffres de {%2:…} sont un nombre de 1 à %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.</source>
        <translation>« %1 » dans le texte : « %2 » n’est pas un format de date ou d’heure, comme yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.</source>
        <translation>« %1 » dans le texte : « %2 » n’est pas un format de date, comme yyyy-MM-dd.</translation>
    </message>
    <message>
        <source>“%1” in the text: {%2} takes no format.</source>
        <translation>« %1 » dans le texte : {%2} ne prend pas de format.</translation>
    </message>
    <message>
        <source>The text has a “}” without its “{”; write }} for a brace.</source>
        <translation>Le texte contient une « } » sans sa « { » ; écrivez }} pour une accolade.</translation>
    </message>
    <message>
        <source>The text has a “{” without its “}”; write {{ for a brace.</source>
        <translation>Le texte contient une « { » sans sa « } » ; écrivez {{ pour une accolade.</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a long date in Qt&apos;s format letters</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>the day the file was last changed</source>
        <translation>le jour de la dernière modification du fichier</translation>
    </message>
    <message>
        <source>Formats: d day, M month, y year, H hour, m minute, s second, &apos;text&apos; as written</source>
        <translation>Formats : d jour, M mois, y année, H heure, m minute, s seconde, &apos;texte&apos; tel quel</translation>
    </message>
    <message>
        <source>{{ and }} write a brace</source>
        <translation>{{ et }} écrivent une accolade</translation>
    </message>
    <message>
        <source>“%1” in the text: write a text after the bar, or leave the bar out.</source>
        <translation>« %1 » dans le texte : écrivez un texte après la barre, ou retirez la barre.</translation>
    </message>
    <message>
        <source>“%1” in the text: a date format takes no “%2”; its letters are %3.</source>
        <translation>« %1 » dans le texte : un format de date ne prend pas « %2 » ; ses lettres sont %3.</translation>
    </message>
    <message>
        <source>“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.</source>
        <translation>« %1 » dans le texte : « m » est la minute, et il n’y a pas d’heure ; le mois est « MM ».</translation>
    </message>
</context>
</TS>

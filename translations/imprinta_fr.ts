<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
        <source>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</source>
        <translation>Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm)</translation>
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
</context>
</TS>

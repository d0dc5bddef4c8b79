<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en_US">
<context>
    <name>Korvane::Application</name>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Fatal</source>
        <translation>Fatal</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::AddressBox</name>
    <message>
        <source>xrvp://server/folder/image.jp2</source>
        <translation>xrvp://serveur/dossier/image.jp2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ListingClient</name>
    <message numerus="yes">
        <source>The server did not answer within %n seconds.</source>
        <translation>
            <numerusform>Le serveur n’a pas répondu en %n seconde.</numerusform>
            <numerusform>Le serveur n’a pas répondu en %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server sends on to an address that is not one of a web server.</source>
        <translation>Le serveur redirige vers une adresse qui n’est pas celle d’un serveur web.</translation>
    </message>
    <message>
        <source>The server sends on to an address without encryption, which is not followed.</source>
        <translation>Le serveur redirige vers une adresse non chiffrée, qui n’est pas suivie.</translation>
    </message>
    <message>
        <source>The server sends from one address to the next without end.</source>
        <translation>Le serveur redirige sans fin d’une adresse à l’autre.</translation>
    </message>
    <message>
        <source>The server wants a user name and password. Enter the address as xrvp://user:password@server/folder/ to give them.</source>
        <translation>Le serveur demande un nom d’utilisateur et un mot de passe. Pour les donner, saisissez l’adresse sous la forme xrvp://utilisateur:motdepasse@serveur/dossier/.</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>Le serveur ne liste pas le contenu de ce dossier. Il est tout de même possible de saisir l’adresse d’une image qui s’y trouve.</translation>
    </message>
    <message>
        <source>There is no list of such a folder on the server. An image in it may be there all the same.</source>
        <translation>Le serveur n’a pas de liste pour un tel dossier. Une image peut tout de même s’y trouver.</translation>
    </message>
    <message>
        <source>The server answers with an error: %1 %2</source>
        <translation>Le serveur répond par une erreur&#xa0;: %1 %2</translation>
    </message>
    <message>
        <source>There is no server of the name %1.</source>
        <translation>Il n’existe aucun serveur nommé %1.</translation>
    </message>
    <message>
        <source>No server answers at %1.</source>
        <translation>Aucun serveur ne répond à l’adresse %1.</translation>
    </message>
    <message>
        <source>The server %1 cannot prove that it is the one it claims to be: %2</source>
        <translation>Le serveur %1 ne peut pas prouver qu’il est bien celui qu’il prétend être&#xa0;: %2</translation>
    </message>
    <message>
        <source>The answer of %1 cannot be understood: %2</source>
        <translation>La réponse de %1 est incompréhensible&#xa0;: %2</translation>
    </message>
    <message>
        <source>The list cannot be read from %1: %2</source>
        <translation>Impossible de lire la liste depuis %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modification</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerPanel</name>
    <message>
        <source>Show the folder above</source>
        <translation>Afficher le dossier parent</translation>
    </message>
    <message>
        <source>Read the list again</source>
        <translation>Actualiser la liste</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Arrêter la lecture</translation>
    </message>
    <message>
        <source>Enter the address of a server or of a folder on it, such as xrvp://server/folder/, and choose Browse to see its images.</source>
        <translation>Saisissez l’adresse d’un serveur ou d’un de ses dossiers, par exemple xrvp://serveur/dossier/, puis choisissez «&#xa0;Parcourir&#xa0;» pour voir ses images.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>Reading the list of %1 …</source>
        <translation>Lecture de la liste de %1…</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>Le serveur ne liste pas le contenu de ce dossier. Il est tout de même possible de saisir l’adresse d’une image qui s’y trouve.</translation>
    </message>
    <message>
        <source>There are no folders and no images in this folder.</source>
        <translation>Ce dossier ne contient ni dossiers ni images.</translation>
    </message>
    <message numerus="yes">
        <source>The list is too long; only its first %n entries are shown.</source>
        <translation>
            <numerusform>La liste est trop longue&#xa0;; seule la première entrée est affichée (%n).</numerusform>
            <numerusform>La liste est trop longue&#xa0;; seules les %n premières entrées sont affichées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::XRVPBrowser</name>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>Show what the server lists in the folder of this address</source>
        <translation>Afficher ce que le serveur liste dans le dossier de cette adresse</translation>
    </message>
    <message>
        <source>Forget addresses used before</source>
        <translation>Oublier les adresses déjà utilisées</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Open this image and close this window</source>
        <translation>Ouvrir cette image et fermer la fenêtre</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>Open this image and keep this window for more</source>
        <translation>Ouvrir cette image et garder la fenêtre ouverte pour d’autres</translation>
    </message>
    <message>
        <source>&amp;Address of the image, the folder or the server:</source>
        <translation>A&amp;dresse de l’image, du dossier ou du serveur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Remove This Address from the List</source>
        <translation>&amp;Retirer cette adresse de la liste</translation>
    </message>
    <message>
        <source>&amp;Clear the List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>This names a folder: choose Browse to see its images.</source>
        <translation>Il s’agit d’un dossier&#xa0;: choisissez «&#xa0;Parcourir&#xa0;» pour voir ses images.</translation>
    </message>
    <message>
        <source>Open an XRVP stream</source>
        <translation>Ouvrir un flux XRVP</translation>
    </message>
    <message>
        <source>The address must begin with xrvp:// or xrvps://.</source>
        <translation>L’adresse doit commencer par xrvp:// ou xrvps://.</translation>
    </message>
    <message>
        <source>The address does not name a server.</source>
        <translation>L’adresse n’indique aucun serveur.</translation>
    </message>
    <message>
        <source>The address holds characters that no address can have.</source>
        <translation>L’adresse contient des caractères non autorisés.</translation>
    </message>
    <message>
        <source>The server&apos;s name or port is not well formed: %1.</source>
        <translation>Le nom ou le port du serveur est mal formé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The address does not name an image on the server.</source>
        <translation>L’adresse n’indique aucune image sur le serveur.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Korvane::Map::Layer</name>
    <message>
        <source>The project does not say what the layer shows.</source>
        <translation>Le projet n’indique pas ce que montre la couche.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>Impossible d’ouvrir %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PluginRegistry</name>
    <message>
        <source>The plug-in is already loaded.</source>
        <translation>Le plug-in est déjà chargé.</translation>
    </message>
    <message>
        <source>The library is not a layer plug-in.</source>
        <translation>La bibliothèque n’est pas un plug-in de couches.</translation>
    </message>
    <message>
        <source>All supported files (%1)</source>
        <translation>Tous les fichiers pris en charge (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
</TS>

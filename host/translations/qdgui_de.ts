<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en_US">
<context>
    <name>Korvane::Application</name>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Ablaufverfolgung</translation>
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
        <translation>xrvp://server/ordner/bild.jp2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ListingClient</name>
    <message numerus="yes">
        <source>The server did not answer within %n seconds.</source>
        <translation>
            <numerusform>Der Server hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>Der Server hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server sends on to an address that is not one of a web server.</source>
        <translation>Der Server leitet auf eine Adresse weiter, die nicht die eines Webservers ist.</translation>
    </message>
    <message>
        <source>The server sends on to an address without encryption, which is not followed.</source>
        <translation>Der Server leitet auf eine unverschlüsselte Adresse weiter; ihr wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>The server sends from one address to the next without end.</source>
        <translation>Der Server leitet endlos von einer Adresse zur nächsten weiter.</translation>
    </message>
    <message>
        <source>The server wants a user name and password. Enter the address as xrvp://user:password@server/folder/ to give them.</source>
        <translation>Der Server verlangt Benutzername und Passwort. Geben Sie die Adresse als xrvp://benutzer:passwort@server/ordner/ ein, um sie anzugeben.</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>Der Server zeigt den Inhalt dieses Ordners nicht an. Die Adresse eines Bildes darin kann trotzdem eingegeben werden.</translation>
    </message>
    <message>
        <source>There is no list of such a folder on the server. An image in it may be there all the same.</source>
        <translation>Auf dem Server gibt es keine Liste zu einem solchen Ordner. Ein Bild darin kann trotzdem vorhanden sein.</translation>
    </message>
    <message>
        <source>The server answers with an error: %1 %2</source>
        <translation>Der Server antwortet mit einem Fehler: %1 %2</translation>
    </message>
    <message>
        <source>There is no server of the name %1.</source>
        <translation>Es gibt keinen Server mit dem Namen %1.</translation>
    </message>
    <message>
        <source>No server answers at %1.</source>
        <translation>Unter %1 antwortet kein Server.</translation>
    </message>
    <message>
        <source>The server %1 cannot prove that it is the one it claims to be: %2</source>
        <translation>Der Server %1 kann nicht nachweisen, dass er der ist, für den er sich ausgibt: %2</translation>
    </message>
    <message>
        <source>The answer of %1 cannot be understood: %2</source>
        <translation>Die Antwort von %1 ist nicht verständlich: %2</translation>
    </message>
    <message>
        <source>The list cannot be read from %1: %2</source>
        <translation>Die Liste kann nicht von %1 gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerPanel</name>
    <message>
        <source>Show the folder above</source>
        <translation>Übergeordneten Ordner anzeigen</translation>
    </message>
    <message>
        <source>Read the list again</source>
        <translation>Liste neu einlesen</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Einlesen abbrechen</translation>
    </message>
    <message>
        <source>Enter the address of a server or of a folder on it, such as xrvp://server/folder/, and choose Browse to see its images.</source>
        <translation>Geben Sie die Adresse eines Servers oder eines Ordners darauf ein, zum Beispiel xrvp://server/ordner/, und wählen Sie „Durchsuchen“, um die Bilder zu sehen.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Reading the list of %1 …</source>
        <translation>Die Liste von %1 wird eingelesen …</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>Der Server zeigt den Inhalt dieses Ordners nicht an. Die Adresse eines Bildes darin kann trotzdem eingegeben werden.</translation>
    </message>
    <message>
        <source>There are no folders and no images in this folder.</source>
        <translation>Dieser Ordner enthält keine Ordner und keine Bilder.</translation>
    </message>
    <message numerus="yes">
        <source>The list is too long; only its first %n entries are shown.</source>
        <translation>
            <numerusform>Die Liste ist zu lang; nur der erste Eintrag wird angezeigt (%n).</numerusform>
            <numerusform>Die Liste ist zu lang; nur die ersten %n Einträge werden angezeigt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::XRVPBrowser</name>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>Show what the server lists in the folder of this address</source>
        <translation>Anzeigen, was der Server im Ordner dieser Adresse auflistet</translation>
    </message>
    <message>
        <source>Forget addresses used before</source>
        <translation>Früher benutzte Adressen vergessen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>Open this image and close this window</source>
        <translation>Dieses Bild öffnen und das Fenster schließen</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Open this image and keep this window for more</source>
        <translation>Dieses Bild öffnen und das Fenster für weitere offen lassen</translation>
    </message>
    <message>
        <source>&amp;Address of the image, the folder or the server:</source>
        <translation>Adr&amp;esse des Bildes, des Ordners oder des Servers:</translation>
    </message>
    <message>
        <source>&amp;Remove This Address from the List</source>
        <translation>Diese Adresse aus der Liste &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear the List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>This names a folder: choose Browse to see its images.</source>
        <translation>Dies ist ein Ordner: Wählen Sie „Durchsuchen“, um seine Bilder zu sehen.</translation>
    </message>
    <message>
        <source>Open an XRVP stream</source>
        <translation>XRVP-Stream öffnen</translation>
    </message>
    <message>
        <source>The address must begin with xrvp:// or xrvps://.</source>
        <translation>Die Adresse muss mit xrvp:// oder xrvps:// beginnen.</translation>
    </message>
    <message>
        <source>The address does not name a server.</source>
        <translation>Die Adresse nennt keinen Server.</translation>
    </message>
    <message>
        <source>The address holds characters that no address can have.</source>
        <translation>Die Adresse enthält Zeichen, die in Adressen nicht vorkommen können.</translation>
    </message>
    <message>
        <source>The server&apos;s name or port is not well formed: %1.</source>
        <translation>Name oder Port des Servers ist nicht korrekt angegeben: %1.</translation>
    </message>
    <message>
        <source>The address does not name an image on the server.</source>
        <translation>Die Adresse nennt kein Bild auf dem Server.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Korvane::Map::Layer</name>
    <message>
        <source>The project does not say what the layer shows.</source>
        <translation>Im Projekt steht nicht, was der Layer anzeigt.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PluginRegistry</name>
    <message>
        <source>The plug-in is already loaded.</source>
        <translation>Das Plug-in ist bereits geladen.</translation>
    </message>
    <message>
        <source>The library is not a layer plug-in.</source>
        <translation>Die Bibliothek ist kein Layer-Plug-in.</translation>
    </message>
    <message>
        <source>All supported files (%1)</source>
        <translation>Alle unterstützten Dateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
</TS>

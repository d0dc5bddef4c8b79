<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en_US">
<context>
    <name>Korvane::Application</name>
    <message>
        <source>Debug</source>
        <translation>Depuración</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Traza</translation>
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
        <translation>xrvp://servidor/carpeta/imagen.jp2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ListingClient</name>
    <message numerus="yes">
        <source>The server did not answer within %n seconds.</source>
        <translation>
            <numerusform>El servidor no respondió en %n segundo.</numerusform>
            <numerusform>El servidor no respondió en %n segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server sends on to an address that is not one of a web server.</source>
        <translation>El servidor redirige a una dirección que no es de un servidor web.</translation>
    </message>
    <message>
        <source>The server sends on to an address without encryption, which is not followed.</source>
        <translation>El servidor redirige a una dirección sin cifrado, que no se sigue.</translation>
    </message>
    <message>
        <source>The server sends from one address to the next without end.</source>
        <translation>El servidor redirige sin fin de una dirección a otra.</translation>
    </message>
    <message>
        <source>The server wants a user name and password. Enter the address as xrvp://user:password@server/folder/ to give them.</source>
        <translation>El servidor pide un nombre de usuario y una contraseña. Para indicarlos, escriba la dirección como xrvp://usuario:contraseña@servidor/carpeta/.</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>El servidor no muestra el contenido de esta carpeta. Aun así, puede escribirse la dirección de una imagen que esté en ella.</translation>
    </message>
    <message>
        <source>There is no list of such a folder on the server. An image in it may be there all the same.</source>
        <translation>En el servidor no hay ninguna lista de esa carpeta. Aun así, puede haber una imagen en ella.</translation>
    </message>
    <message>
        <source>The server answers with an error: %1 %2</source>
        <translation>El servidor responde con un error: %1 %2</translation>
    </message>
    <message>
        <source>There is no server of the name %1.</source>
        <translation>No hay ningún servidor con el nombre %1.</translation>
    </message>
    <message>
        <source>No server answers at %1.</source>
        <translation>Ningún servidor responde en %1.</translation>
    </message>
    <message>
        <source>The server %1 cannot prove that it is the one it claims to be: %2</source>
        <translation>El servidor %1 no puede demostrar que es el que dice ser: %2</translation>
    </message>
    <message>
        <source>The answer of %1 cannot be understood: %2</source>
        <translation>No se entiende la respuesta de %1: %2</translation>
    </message>
    <message>
        <source>The list cannot be read from %1: %2</source>
        <translation>No se puede leer la lista de %1: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerModel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Modificación</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerPanel</name>
    <message>
        <source>Show the folder above</source>
        <translation>Mostrar la carpeta superior</translation>
    </message>
    <message>
        <source>Read the list again</source>
        <translation>Volver a leer la lista</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>Detener la lectura</translation>
    </message>
    <message>
        <source>Enter the address of a server or of a folder on it, such as xrvp://server/folder/, and choose Browse to see its images.</source>
        <translation>Escriba la dirección de un servidor o de una de sus carpetas, por ejemplo xrvp://servidor/carpeta/, y elija «Explorar» para ver sus imágenes.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>Reading the list of %1 …</source>
        <translation>Leyendo la lista de %1…</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>El servidor no muestra el contenido de esta carpeta. Aun así, puede escribirse la dirección de una imagen que esté en ella.</translation>
    </message>
    <message>
        <source>There are no folders and no images in this folder.</source>
        <translation>En esta carpeta no hay carpetas ni imágenes.</translation>
    </message>
    <message numerus="yes">
        <source>The list is too long; only its first %n entries are shown.</source>
        <translation>
            <numerusform>La lista es demasiado larga; solo se muestra la primera entrada (%n).</numerusform>
            <numerusform>La lista es demasiado larga; solo se muestran las primeras %n entradas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::XRVPBrowser</name>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Explorar</translation>
    </message>
    <message>
        <source>Show what the server lists in the folder of this address</source>
        <translation>Mostrar lo que el servidor ofrece en la carpeta de esta dirección</translation>
    </message>
    <message>
        <source>Forget addresses used before</source>
        <translation>Olvidar direcciones usadas anteriormente</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Open this image and close this window</source>
        <translation>Abrir esta imagen y cerrar esta ventana</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>Aña&amp;dir</translation>
    </message>
    <message>
        <source>Open this image and keep this window for more</source>
        <translation>Abrir esta imagen y dejar la ventana abierta para otras</translation>
    </message>
    <message>
        <source>&amp;Address of the image, the folder or the server:</source>
        <translation>D&amp;irección de la imagen, de la carpeta o del servidor:</translation>
    </message>
    <message>
        <source>&amp;Remove This Address from the List</source>
        <translation>&amp;Quitar esta dirección de la lista</translation>
    </message>
    <message>
        <source>&amp;Clear the List</source>
        <translation>&amp;Vaciar la lista</translation>
    </message>
    <message>
        <source>This names a folder: choose Browse to see its images.</source>
        <translation>Es una carpeta: elija «Explorar» para ver sus imágenes.</translation>
    </message>
    <message>
        <source>Open an XRVP stream</source>
        <translation>Abrir un flujo XRVP</translation>
    </message>
    <message>
        <source>The address must begin with xrvp:// or xrvps://.</source>
        <translation>La dirección debe empezar por xrvp:// o xrvps://.</translation>
    </message>
    <message>
        <source>The address does not name a server.</source>
        <translation>La dirección no indica ningún servidor.</translation>
    </message>
    <message>
        <source>The address holds characters that no address can have.</source>
        <translation>La dirección contiene caracteres no permitidos.</translation>
    </message>
    <message>
        <source>The server&apos;s name or port is not well formed: %1.</source>
        <translation>El nombre o el puerto del servidor no está bien escrito: %1.</translation>
    </message>
    <message>
        <source>The address does not name an image on the server.</source>
        <translation>La dirección no indica ninguna imagen del servidor.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Korvane::Map::Layer</name>
    <message>
        <source>The project does not say what the layer shows.</source>
        <translation>El proyecto no indica qué muestra la capa.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PluginRegistry</name>
    <message>
        <source>The plug-in is already loaded.</source>
        <translation>El complemento ya está cargado.</translation>
    </message>
    <message>
        <source>The library is not a layer plug-in.</source>
        <translation>La biblioteca no es un complemento de capas.</translation>
    </message>
    <message>
        <source>All supported files (%1)</source>
        <translation>Todos los archivos admitidos (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
</TS>

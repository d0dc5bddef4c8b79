<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en_US">
<context>
    <name>Korvane::Application</name>
    <message>
        <source>Debug</source>
        <translation>デバッグ</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>トレース</translation>
    </message>
    <message>
        <source>Fatal</source>
        <translation>致命的</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::AddressBox</name>
    <message>
        <source>xrvp://server/folder/image.jp2</source>
        <translation>xrvp://server/folder/image.jp2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ListingClient</name>
    <message numerus="yes">
        <source>The server did not answer within %n seconds.</source>
        <translation>
            <numerusform>サーバーから %n 秒以内に応答がありませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>The server sends on to an address that is not one of a web server.</source>
        <translation>サーバーが Web サーバーではないアドレスへ転送しようとしています。</translation>
    </message>
    <message>
        <source>The server sends on to an address without encryption, which is not followed.</source>
        <translation>サーバーが暗号化されていないアドレスへ転送しようとしたため、中止しました。</translation>
    </message>
    <message>
        <source>The server sends from one address to the next without end.</source>
        <translation>サーバーの転送が終わりません。</translation>
    </message>
    <message>
        <source>The server wants a user name and password. Enter the address as xrvp://user:password@server/folder/ to give them.</source>
        <translation>サーバーがユーザー名とパスワードを要求しています。アドレスを xrvp://ユーザー名:パスワード@サーバー/フォルダー/ の形式で入力してください。</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>サーバーはこのフォルダーの一覧を表示しません。フォルダー内の画像のアドレスを直接入力することはできます。</translation>
    </message>
    <message>
        <source>There is no list of such a folder on the server. An image in it may be there all the same.</source>
        <translation>サーバーにそのようなフォルダーの一覧はありません。それでも画像は存在する可能性があります。</translation>
    </message>
    <message>
        <source>The server answers with an error: %1 %2</source>
        <translation>サーバーがエラーを返しました: %1 %2</translation>
    </message>
    <message>
        <source>There is no server of the name %1.</source>
        <translation>%1 という名前のサーバーはありません。</translation>
    </message>
    <message>
        <source>No server answers at %1.</source>
        <translation>%1 で応答するサーバーはありません。</translation>
    </message>
    <message>
        <source>The server %1 cannot prove that it is the one it claims to be: %2</source>
        <translation>サーバー %1 が本物であることを確認できません: %2</translation>
    </message>
    <message>
        <source>The answer of %1 cannot be understood: %2</source>
        <translation>%1 の応答を解釈できません: %2</translation>
    </message>
    <message>
        <source>The list cannot be read from %1: %2</source>
        <translation>%1 から一覧を読み取れません: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerModel</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>更新日時</translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::ServerPanel</name>
    <message>
        <source>Show the folder above</source>
        <translation>上のフォルダーを表示</translation>
    </message>
    <message>
        <source>Read the list again</source>
        <translation>一覧を再読み込み</translation>
    </message>
    <message>
        <source>Stop reading</source>
        <translation>読み込みを中止</translation>
    </message>
    <message>
        <source>Enter the address of a server or of a folder on it, such as xrvp://server/folder/, and choose Browse to see its images.</source>
        <translation>サーバーまたはサーバー上のフォルダーのアドレス (例: xrvp://server/folder/) を入力し、[参照] を選択すると画像が表示されます。</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>中止しました。</translation>
    </message>
    <message>
        <source>Reading the list of %1 …</source>
        <translation>%1 の一覧を読み込み中…</translation>
    </message>
    <message>
        <source>The server does not list this folder. The address of an image in it can be entered all the same.</source>
        <translation>サーバーはこのフォルダーの一覧を表示しません。フォルダー内の画像のアドレスを直接入力することはできます。</translation>
    </message>
    <message>
        <source>There are no folders and no images in this folder.</source>
        <translation>このフォルダーにはフォルダーも画像もありません。</translation>
    </message>
    <message numerus="yes">
        <source>The list is too long; only its first %n entries are shown.</source>
        <translation>
            <numerusform>一覧が長すぎるため、最初の %n 件のみ表示しています。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Korvane::Gui::XRVPBrowser</name>
    <message>
        <source>&amp;Browse</source>
        <translation>参照(&amp;B)</translation>
    </message>
    <message>
        <source>Show what the server lists in the folder of this address</source>
        <translation>このアドレスのフォルダーの一覧をサーバーから取得して表示</translation>
    </message>
    <message>
        <source>Forget addresses used before</source>
        <translation>以前使ったアドレスを消去</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>Open this image and close this window</source>
        <translation>この画像を開いてウィンドウを閉じる</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>追加(&amp;D)</translation>
    </message>
    <message>
        <source>Open this image and keep this window for more</source>
        <translation>この画像を開き、続けて選べるようウィンドウを開いたままにする</translation>
    </message>
    <message>
        <source>&amp;Address of the image, the folder or the server:</source>
        <translation>画像、フォルダー、またはサーバーのアドレス(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Remove This Address from the List</source>
        <translation>このアドレスを一覧から削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear the List</source>
        <translation>一覧を消去(&amp;C)</translation>
    </message>
    <message>
        <source>This names a folder: choose Browse to see its images.</source>
        <translation>これはフォルダーです。[参照] を選択すると画像が表示されます。</translation>
    </message>
    <message>
        <source>Open an XRVP stream</source>
        <translation>XRVP ストリームを開く</translation>
    </message>
    <message>
        <source>The address must begin with xrvp:// or xrvps://.</source>
        <translation>アドレスは xrvp:// または xrvps:// で始まる必要があります。</translation>
    </message>
    <message>
        <source>The address does not name a server.</source>
        <translation>アドレスにサーバー名がありません。</translation>
    </message>
    <message>
        <source>The address holds characters that no address can have.</source>
        <translation>アドレスに使用できない文字が含まれています。</translation>
    </message>
    <message>
        <source>The server&apos;s name or port is not well formed: %1.</source>
        <translation>サーバー名またはポートの形式が正しくありません: %1</translation>
    </message>
    <message>
        <source>The address does not name an image on the server.</source>
        <translation>アドレスにサーバー上の画像の名前がありません。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Korvane::Map::Layer</name>
    <message>
        <source>The project does not say what the layer shows.</source>
        <translation>プロジェクトにレイヤーの表示内容が記録されていません。</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 を開けません: %2</translation>
    </message>
</context>
<context>
    <name>Korvane::PluginRegistry</name>
    <message>
        <source>The plug-in is already loaded.</source>
        <translation>プラグインは既に読み込まれています。</translation>
    </message>
    <message>
        <source>The library is not a layer plug-in.</source>
        <translation>このライブラリはレイヤープラグインではありません。</translation>
    </message>
    <message>
        <source>All supported files (%1)</source>
        <translation>対応するすべてのファイル (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
</context>
</TS>

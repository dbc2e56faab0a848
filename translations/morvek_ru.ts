<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutBox</name>
    <message>
        <source>Morvek Editor %1

Edits the stations, broadcasts and transmissions of the Morvek database of shortwave numbers stations and uploads the changes as one transaction.

</source>
        <extracomment>&quot;Morvek Editor&quot; is the product&apos;s name and stays as it is</extracomment>
        <translation>Morvek Editor %1

Редактирует станции, передачи и сеансы базы данных коротковолновых номерных станций Morvek и выгружает изменения одной транзакцией.

</translation>
    </message>
    <message>
        <source>Licence: none granted yet; the authors reserve all rights.
</source>
        <translation>Лицензия: пока не предоставлена; авторы сохраняют за собой все права.
</translation>
    </message>
    <message>
        <source>Address: %1

</source>
        <translation>Адрес: %1

</translation>
    </message>
    <message>
        <source>Libraries:
</source>
        <translation>Библиотеки:
</translation>
    </message>
    <message>
        <source>
Configuration: %1
Data (unsent changes): %2</source>
        <translation>
Конфигурация: %1
Данные (неотправленные изменения): %2</translation>
    </message>
</context>
<context>
    <name>EConvertError</name>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>«%1» — недопустимое целое число</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid class id</source>
        <translation>«%1» — недопустимый ID класса</translation>
    </message>
</context>
<context>
    <name>ExmlParserError</name>
    <message>
        <source>XML parser error %1: %2 at line %3.</source>
        <translation>Ошибка разбора XML %1: %2 (строка %3).</translation>
    </message>
    <message>
        <source>the document&apos;s character encoding is not accepted here</source>
        <translation>кодировка символов документа здесь не поддерживается</translation>
    </message>
    <message>
        <source>an element has more than %1 attributes</source>
        <translation>у элемента больше атрибутов, чем допустимо (%1)</translation>
    </message>
    <message>
        <source>the document type declaration is too complex to be read here</source>
        <translation>объявление типа документа слишком сложное, прочитать его здесь нельзя</translation>
    </message>
    <message>
        <source>the document type declaration is malformed</source>
        <translation>объявление типа документа составлено неверно</translation>
    </message>
    <message>
        <source>the document has a document type declaration, which is not accepted here</source>
        <translation>в документе есть объявление типа документа, а здесь оно не допускается</translation>
    </message>
    <message>
        <source>an element has more than %1 namespace declarations in force</source>
        <translation>у элемента действует больше объявлений пространств имён, чем допустимо (%1)</translation>
    </message>
</context>
<context>
    <name>HTTPFailureText</name>
    <message>
        <source>the server&apos;s certificate has expired</source>
        <translation>срок действия сертификата сервера истёк</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not valid yet (is this computer&apos;s clock right?)</source>
        <translation>сертификат сервера ещё не вступил в силу (верно ли идут часы этого компьютера?)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not from an authority this computer trusts</source>
        <translation>сертификат сервера выдан центром, которому этот компьютер не доверяет</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has been revoked</source>
        <translation>сертификат сервера отозван</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name than the address</source>
        <translation>сертификат сервера выдан на имя, не совпадающее с адресом</translation>
    </message>
    <message>
        <source>the server&apos;s certificate was refused (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>сертификат сервера отклонён (%1)</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number under 1024</extracomment>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>a size; %1 is a number of kilobytes</extracomment>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>a size; %1 is a number of megabytes</extracomment>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <extracomment>a size; %1 is a number of gigabytes</extracomment>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>the additional certificate file %1 could not be read</source>
        <translation>не удалось прочитать дополнительный файл сертификатов %1</translation>
    </message>
    <message numerus="yes">
        <source>the server sent nothing for %n seconds</source>
        <translation>
            <numerusform>сервер ничего не присылал %n секунду</numerusform>
            <numerusform>сервер ничего не присылал %n секунды</numerusform>
            <numerusform>сервер ничего не присылал %n секунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No connection to the server within %n seconds.</source>
        <translation>
            <numerusform>Не удалось подключиться к серверу за %n секунду.</numerusform>
            <numerusform>Не удалось подключиться к серверу за %n секунды.</numerusform>
            <numerusform>Не удалось подключиться к серверу за %n секунд.</numerusform>
        </translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation>не хватило памяти для ответа</translation>
    </message>
    <message>
        <source>the server offers only an outdated TLS version, which is not safe</source>
        <translation>сервер предлагает только устаревшую версию TLS, а она небезопасна</translation>
    </message>
    <message>
        <source>the server does not answer in TLS (is the address https where it should be http?)</source>
        <translation>сервер отвечает не по TLS (может быть, в адресе https вместо http?)</translation>
    </message>
    <message>
        <source>no secure connection could be set up (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>не удалось установить защищённое соединение (%1)</translation>
    </message>
    <message>
        <source>the proxy %1 could not be found</source>
        <translation>прокси-сервер %1 не найден</translation>
    </message>
    <message>
        <source>the server&apos;s compressed reply does not decode</source>
        <translation>не удаётся распаковать сжатый ответ сервера</translation>
    </message>
    <message>
        <source>the server&apos;s reply is not HTTP (%1)</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>ответ сервера — не HTTP (%1)</translation>
    </message>
    <message>
        <source>the proxy %1 could not be reached (%2)</source>
        <extracomment>%1 is the proxy&apos;s address, %2 libcurl&apos;s own (English) text</extracomment>
        <translation>не удалось связаться с прокси-сервером %1 (%2)</translation>
    </message>
    <message>
        <source>the proxy %1 failed (%2)</source>
        <translation>сбой прокси-сервера %1 (%2)</translation>
    </message>
    <message>
        <source>The server closed the connection without answering.</source>
        <translation>Сервер закрыл соединение, не ответив.</translation>
    </message>
    <message>
        <source>The connection ended before the whole reply had arrived.</source>
        <translation>Соединение прервалось до получения полного ответа.</translation>
    </message>
</context>
<context>
    <name>HTTPResult</name>
    <message>
        <source>cancelled by the user</source>
        <translation>отменено пользователем</translation>
    </message>
</context>
<context>
    <name>LKCallFailureText</name>
    <message>
        <source>The server could not be reached. Check the server address in the login bar and the network connection, then try again.</source>
        <translation>Не удалось связаться с сервером. Проверьте адрес сервера на панели входа и сетевое подключение, затем повторите попытку.</translation>
    </message>
    <message>
        <source>The server did not answer in time. Try again later; if it keeps happening, check the network connection.</source>
        <translation>Сервер не ответил вовремя. Повторите попытку позже; если это повторяется, проверьте сетевое подключение.</translation>
    </message>
    <message>
        <source>The server refused the request. Check what you entered, then try again.</source>
        <translation>Сервер отклонил запрос. Проверьте введённые данные и повторите попытку.</translation>
    </message>
    <message>
        <source>You are not logged in, or the server has ended the login. Press Connect, then try again.</source>
        <translation>Вы не вошли в систему, или сервер завершил вход. Нажмите «Подключиться» и повторите попытку.</translation>
    </message>
    <message>
        <source>The server ran into an error of its own. Try again later.</source>
        <translation>На сервере произошла внутренняя ошибка. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>The server&apos;s reply could not be understood. Check the server address in the login bar; if it is right, try again later.</source>
        <translation>Не удалось разобрать ответ сервера. Проверьте адрес сервера на панели входа; если он верен, повторите попытку позже.</translation>
    </message>
    <message>
        <source>The call to the server was cancelled.</source>
        <translation>Запрос к серверу отменён.</translation>
    </message>
    <message>
        <source>The call to the server did not succeed.</source>
        <translation>Запрос к серверу не удался.</translation>
    </message>
    <message>
        <source>%1

Details: %2</source>
        <extracomment>%1 is the message, %2 the technical detail (the server&apos;s or the network&apos;s own words)</extracomment>
        <translation>%1

Подробности: %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>%1 is what the command was about (&quot;Could not refresh the lists.&quot;), %2 what happened and what to do</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Could not log in: the user name or the password is wrong. Check them and press Connect again.</source>
        <translation>Не удалось войти: неверное имя пользователя или пароль. Проверьте их и снова нажмите «Подключиться».</translation>
    </message>
    <message>
        <source>Could not log in: the server did not answer with a login. Check the server address in the login bar, then press Connect again.</source>
        <translation>Не удалось войти: сервер не ответил на запрос входа. Проверьте адрес сервера на панели входа и снова нажмите «Подключиться».</translation>
    </message>
</context>
<context>
    <name>LKErrorReporter</name>
    <message>
        <source>Error</source>
        <extracomment>the title of a message box that tells of an error</extracomment>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Transaction files (*.xml);;All files (*)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation>Файлы транзакций (*.xml);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>the title of an error box</extracomment>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
</context>
<context>
    <name>MorvekUnixTime</name>
    <message>
        <source>%1 UTC</source>
        <extracomment>a point in time (%1, as 2001-09-09T01:46:40) and its time zone</extracomment>
        <translation>%1 UTC</translation>
    </message>
    <message>
        <source>undefined</source>
        <extracomment>a broadcast&apos;s end that is not set</extracomment>
        <translation>не задан</translation>
    </message>
</context>
<context>
    <name>ObjectNames</name>
    <message numerus="yes">
        <source>%Ln station(s)</source>
        <translation>
            <numerusform>%Ln станция</numerusform>
            <numerusform>%Ln станции</numerusform>
            <numerusform>%Ln станций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln передача</numerusform>
            <numerusform>%Ln передачи</numerusform>
            <numerusform>%Ln передач</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln сеанс</numerusform>
            <numerusform>%Ln сеанса</numerusform>
            <numerusform>%Ln сеансов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission class(es)</source>
        <translation>
            <numerusform>%Ln класс сеансов</numerusform>
            <numerusform>%Ln класса сеансов</numerusform>
            <numerusform>%Ln классов сеансов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln object(s)</source>
        <translation>
            <numerusform>%Ln объект</numerusform>
            <numerusform>%Ln объекта</numerusform>
            <numerusform>%Ln объектов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyVerdict</name>
    <message>
        <source>API call %1 failed: %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 why it failed</extracomment>
        <translation>Ошибка вызова API %1: %2.</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply holds no &quot;%2&quot; element.</source>
        <extracomment>%1 is the call&apos;s name, %2 an element&apos;s name in the reply</extracomment>
        <translation>Ошибка вызова API %1: в ответе нет элемента «%2».</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with %2 instead of %3.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object (&quot;station 12&quot;), %3 the id asked for</extracomment>
        <translation>Ошибка вызова API %1: в ответе — %2 вместо запрошенного ID %3.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2 of %3 bytes received.</source>
        <extracomment>%1 is the call&apos;s name; %2 and %3 are numbers of bytes</extracomment>
        <translation>Ошибка вызова API %1 (проблемы со связью). Получено %2 из %3 байт.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems). %2</source>
        <extracomment>%1 is the call&apos;s name, %2 what the connection said</extracomment>
        <translation>Ошибка вызова API %1 (проблемы со связью). %2</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the server points elsewhere)</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation>Ошибка вызова API %1: %2 (сервер перенаправляет запрос)</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 — the server moved to %3: change the address.</source>
        <translation>Ошибка вызова API %1: %2 — сервер переехал на %3: измените адрес.</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (the proxy %3 asks for a user name and password)</source>
        <extracomment>%1 is the call&apos;s name, %2 the proxy&apos;s status line, %3 the proxy&apos;s address</extracomment>
        <translation>Ошибка вызова API %1: %2 (прокси-сервер %3 требует имя пользователя и пароль)</translation>
    </message>
    <message>
        <source>API call %1 failed: %2</source>
        <extracomment>%1 is the call&apos;s name, %2 the server&apos;s status line (number and text)</extracomment>
        <translation>Ошибка вызова API %1: %2</translation>
    </message>
    <message>
        <source>API call %1 failed: %2 (%3)</source>
        <translation>Ошибка вызова API %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>TAPITransport</name>
    <message>
        <source>API call %1 was not started: another call to the server is under way.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>Вызов API %1 не запущен: уже выполняется другой запрос к серверу.</translation>
    </message>
    <message>
        <source>API call %1: the server accepted the request, but its reply was cut off.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>Вызов API %1: сервер принял запрос, но его ответ оборвался.</translation>
    </message>
    <message>
        <source>API call %1 failed: cancelled by the user before anything was sent.</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>Ошибка вызова API %1: отменено пользователем до отправки данных.</translation>
    </message>
    <message>
        <source>API call %1 failed (connectivity problems).</source>
        <extracomment>%1 is the call&apos;s name</extracomment>
        <translation>Ошибка вызова API %1 (проблемы со связью).</translation>
    </message>
    <message>
        <source>Could not login: %1.</source>
        <extracomment>%1 is the server&apos;s own words</extracomment>
        <translation>Не удалось войти: %1.</translation>
    </message>
    <message>
        <source>Could not login: the server answered with a web page, not a session id — is the address right, or does the network need a sign-in first?</source>
        <translation>Не удалось войти: сервер ответил веб-страницей, а не идентификатором сессии. Верен ли адрес? Может быть, сеть сначала требует авторизации?</translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is empty, not a session id.</source>
        <translation>Не удалось войти: ответ сервера пуст, идентификатора сессии в нём нет.</translation>
    </message>
    <message>
        <source>Could not login: the server&apos;s reply is not a valid session id.</source>
        <translation>Не удалось войти: ответ сервера — недопустимый идентификатор сессии.</translation>
    </message>
</context>
<context>
    <name>TBroadcast</name>
    <message>
        <source>undefined</source>
        <translation>не задан</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>BCast #%1</source>
        <extracomment>how a broadcast without a name of its own is called</extracomment>
        <translation>Передача №%1</translation>
    </message>
</context>
<context>
    <name>TBroadcastEditor</name>
    <message>
        <source>The end is before the start.</source>
        <translation>Конец раньше начала.</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %Ln transmission(s) of %1?</source>
        <translation>
            <numerusform>Удалить %Ln сеанс (%1)?</numerusform>
            <numerusform>Удалить все %Ln сеанса (%1)?</numerusform>
            <numerusform>Удалить все %Ln сеансов (%1)?</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all transmissions</source>
        <translation>Удалить все сеансы</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>undefined end</source>
        <translation>конец не задан</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the field that holds the broadcast&apos;s type (data or continuous)</extracomment>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Add frequency</source>
        <translation>Добавить частоту</translation>
    </message>
    <message>
        <source>Add transmission</source>
        <translation>Добавить сеанс</translation>
    </message>
    <message>
        <source>Add a transmission to this broadcast</source>
        <translation>Добавить сеанс в эту передачу</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Подтверждена</translation>
    </message>
    <message>
        <source>The broadcast is confirmed</source>
        <translation>Передача подтверждена</translation>
    </message>
    <message>
        <source>deletion of all transmissions of broadcast %1</source>
        <translation>удаление всех сеансов передачи %1</translation>
    </message>
</context>
<context>
    <name>TBroadcastType</name>
    <message>
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Непрерывная</translation>
    </message>
    <message>
        <source>The buzzing of S28 is continuous.</source>
        <translation>Гудок S28 звучит непрерывно.</translation>
    </message>
    <message>
        <source>An interruption in the buzzing of S28 for a message is a data broadcast.</source>
        <translation>Перерыв в гудке S28 ради сообщения — это передача данных.</translation>
    </message>
</context>
<context>
    <name>TCallProgress</name>
    <message>
        <source>Cancelling…</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>Request %1 of %2</source>
        <translation>Запрос %1 из %2</translation>
    </message>
    <message numerus="yes">
        <source>Uploading %Ln change(s)…</source>
        <translation>
            <numerusform>Выгружается %Ln изменение…</numerusform>
            <numerusform>Выгружаются %Ln изменения…</numerusform>
            <numerusform>Выгружаются %Ln изменений…</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation>Вход…</translation>
    </message>
    <message>
        <source>Fetching stations…</source>
        <translation>Загрузка станций…</translation>
    </message>
    <message>
        <source>Fetching transmission classes…</source>
        <translation>Загрузка классов сеансов…</translation>
    </message>
    <message>
        <source>Fetching modulations…</source>
        <translation>Загрузка модуляций…</translation>
    </message>
    <message>
        <source>Fetching the broadcasts of station %1…</source>
        <translation>Загрузка передач станции %1…</translation>
    </message>
    <message>
        <source>Fetching the transmissions of broadcast %1…</source>
        <translation>Загрузка сеансов передачи %1…</translation>
    </message>
    <message>
        <source>Fetching station %1…</source>
        <translation>Загрузка станции %1…</translation>
    </message>
    <message>
        <source>Fetching broadcast %1…</source>
        <translation>Загрузка передачи %1…</translation>
    </message>
    <message>
        <source>Fetching transmission %1…</source>
        <translation>Загрузка сеанса %1…</translation>
    </message>
    <message>
        <source>Fetching transmission class %1…</source>
        <translation>Загрузка класса сеансов %1…</translation>
    </message>
    <message>
        <source>Waiting for the server…</source>
        <translation>Ожидание ответа сервера…</translation>
    </message>
</context>
<context>
    <name>TChangeTracker</name>
    <message numerus="yes">
        <source>roll-back of %n entries</source>
        <translation>
            <numerusform>откат %n записи</numerusform>
            <numerusform>откат %n записей</numerusform>
            <numerusform>откат %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>roll-back of the deletion of %1</source>
        <translation>откат удаления: %1</translation>
    </message>
    <message>
        <source>roll-back of %1</source>
        <translation>откат: %1</translation>
    </message>
</context>
<context>
    <name>TCloseGuard</name>
    <message>
        <source>Unsent changes</source>
        <translation>Неотправленные изменения</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s). Upload them before closing?</source>
        <translation>
            <numerusform>%n неотправленное изменение. Выгрузить его перед закрытием?</numerusform>
            <numerusform>%n неотправленных изменения. Выгрузить их перед закрытием?</numerusform>
            <numerusform>%n неотправленных изменений. Выгрузить их перед закрытием?</numerusform>
        </translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Выгрузить</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>Сохранить в файл…</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Отбросить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>Использование: %1 [параметры] [FILE]</translation>
    </message>
    <message>
        <source>Edits the stations, broadcasts and transmissions of the Morvek database of
shortwave numbers stations through its API, and uploads the changes as one
transaction.</source>
        <translation>Редактирует станции, передачи и сеансы базы данных коротковолновых
номерных станций Morvek через её API и выгружает изменения одной
транзакцией.</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
    <message>
        <source>a saved transaction (File &gt; Save transaction as...) or a
kept journal, opened after start as File &gt; Open
transaction... opens it; its changes are applied after
the next Connect</source>
        <translation>сохранённая транзакция (Файл &gt; Сохранить транзакцию как...)
или сохранённый журнал; после запуска открывается, как через
Файл &gt; Открыть транзакцию...; её изменения применяются
после следующего подключения</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>show this text and exit</source>
        <translation>показать эту справку и выйти</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>показать версию и выйти</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as %1, %2 and %3, are
passed on to Qt.</source>
        <translation>Собственные параметры Qt, например %1, %2 и %3,
передаются Qt.</translation>
    </message>
    <message>
        <source>Settings are kept in %1 (else
%2); unsent changes in a journal in
%3 (else %4).</source>
        <translation>Настройки хранятся в %1 (иначе в
%2); неотправленные изменения — в журнале
в %3 (иначе в %4).</translation>
    </message>
    <message>
        <source>more than one FILE given: %1 and %2</source>
        <translation>указано больше одного FILE: %1 и %2</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>для параметра %1 требуется значение</translation>
    </message>
</context>
<context>
    <name>TConcurrentChanges</name>
    <message>
        <source>API call %1 failed: the reply holds no &quot;station&quot; element.</source>
        <translation>Ошибка вызова API %1: в ответе нет элемента «station».</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply answers with station %2 instead of %3.</source>
        <translation>Ошибка вызова API %1: в ответе станция %2 вместо %3.</translation>
    </message>
    <message>
        <source>%1, which it belongs to</source>
        <extracomment>%1 is &quot;station 5&quot;: the object a rolled-back deletion needs</extracomment>
        <translation>%1, к которой относится объект</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>the last two of a list: &quot;station 5, 2 broadcasts and 4 transmissions&quot;</extracomment>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>merge of other editors&apos; changes</source>
        <translation>объединение с изменениями других редакторов</translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back.</source>
        <translation>%1: остаётся в версии другого редактора; ваше удаление откатано.</translation>
    </message>
    <message>
        <source>%1: kept as another editor left it; your deletion is rolled back, and so is that of %2.</source>
        <extracomment>%2 lists what came back with it: &quot;station 5, which it belongs to, and 2 broadcasts&quot;</extracomment>
        <translation>%1: остаётся в версии другого редактора; ваше удаление откатано, как и удаление этих объектов: %2.</translation>
    </message>
    <message>
        <source>%1: deleted by another editor too; nothing is left to delete.</source>
        <translation>%1: другой редактор тоже удалил этот объект; удалять больше нечего.</translation>
    </message>
    <message>
        <source>%1: %2 → %3 (another editor&apos;s change)</source>
        <extracomment>%1 the object, %2 a value&apos;s caption, %3 the value another editor gave it</extracomment>
        <translation>%1: %2 → %3 (изменение другого редактора)</translation>
    </message>
</context>
<context>
    <name>TConflictDialog</name>
    <message>
        <source>Keep for %1, %2</source>
        <translation>Оставить: %1, %2</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>%1 %2 #%3</source>
        <extracomment>an object&apos;s kind, its name (with its owners&apos;) and its id</extracomment>
        <translation>%1 %2 (ID %3)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object&apos;s kind and its name (with its owners&apos;)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Changes of other editors</source>
        <translation>Изменения других редакторов</translation>
    </message>
    <message>
        <source>Other editors changed these objects on the server since you loaded them, and so did you. Choose for each which value to keep: yours, or the one now on the server.</source>
        <translation>После того как вы загрузили эти объекты, их изменили на сервере другие редакторы, а также вы сами. Выберите для каждого, какую версию оставить: вашу или ту, что сейчас на сервере.</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Конфликты</translation>
    </message>
    <message>
        <source>Object</source>
        <extracomment>the column naming the object whose value collides</extracomment>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Value</source>
        <extracomment>the column naming which of the object&apos;s values collides</extracomment>
        <translation>Поле</translation>
    </message>
    <message>
        <source>When you loaded it</source>
        <translation>При загрузке</translation>
    </message>
    <message>
        <source>Now on the server</source>
        <translation>Сейчас на сервере</translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the column of the user&apos;s own values</comment>
        <translation>У вас</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>the column where the user picks the value to keep</extracomment>
        <translation>Оставить</translation>
    </message>
    <message>
        <source>Yours</source>
        <comment>the choice to keep the user&apos;s own value</comment>
        <translation>Ваша версия</translation>
    </message>
    <message>
        <source>The server&apos;s</source>
        <translation>Серверная версия</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>what the user did to the object another editor deleted</extracomment>
        <translation>изменено</translation>
    </message>
    <message>
        <source>(the whole object)</source>
        <translation>(объект целиком)</translation>
    </message>
    <message>
        <source>deleted by another editor</source>
        <translation>удалено другим редактором</translation>
    </message>
    <message>
        <source>what you changed hangs on it</source>
        <translation>от него зависят ваши изменения</translation>
    </message>
    <message>
        <source>Create it again as a new object</source>
        <translation>Создать заново как новый объект</translation>
    </message>
    <message>
        <source>Drop your changes</source>
        <translation>Отбросить свои изменения</translation>
    </message>
    <message>
        <source>changed by another editor</source>
        <translation>изменено другим редактором</translation>
    </message>
    <message>
        <source>another editor added %1 to it</source>
        <translation>другой редактор добавил: %1</translation>
    </message>
    <message>
        <source>changed by another editor, who added %1 to it</source>
        <translation>изменено другим редактором, добавлено: %1</translation>
    </message>
    <message>
        <source>deleted</source>
        <extracomment>what the user did to the object another editor changed</extracomment>
        <translation>удалено</translation>
    </message>
    <message>
        <source>Delete it all the same</source>
        <translation>Всё равно удалить</translation>
    </message>
    <message>
        <source>Keep their newer version</source>
        <translation>Оставить версию другого редактора</translation>
    </message>
    <message>
        <source>Keep all yours</source>
        <translation>Оставить все ваши</translation>
    </message>
    <message>
        <source>Take all the server&apos;s</source>
        <translation>Принять все серверные</translation>
    </message>
</context>
<context>
    <name>TDatabaseCommands</name>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Log in to the database server with the user name and password given</source>
        <translation>Войти на сервер базы данных с указанными именем пользователя и паролем</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Get the base data set from the database</source>
        <translation>Загрузить базовый набор данных из базы данных</translation>
    </message>
    <message>
        <source>Upload transaction</source>
        <translation>Выгрузить транзакцию</translation>
    </message>
    <message>
        <source>Upload every unsent change to the database. Your account needs the right to upload transactions.</source>
        <translation>Выгрузить все неотправленные изменения в базу данных. Для этого вашей учётной записи нужно право выгружать транзакции.</translation>
    </message>
    <message>
        <source>Upload selected</source>
        <translation>Выгрузить выбранное</translation>
    </message>
    <message>
        <source>Upload only the entries selected in the transaction overview, with what they need; the rest stays unsent</source>
        <translation>Выгрузить только записи, выбранные в обзоре транзакции, вместе со всем, что им нужно; остальное останется неотправленным</translation>
    </message>
    <message>
        <source>get the base data set</source>
        <translation>загрузить базовый набор данных</translation>
    </message>
    <message>
        <source>upload the transaction</source>
        <translation>выгрузить транзакцию</translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation>выгрузить выбранные записи</translation>
    </message>
    <message>
        <source>&amp;Database</source>
        <translation>&amp;База данных</translation>
    </message>
    <message>
        <source>Logged in to %1 as %2.</source>
        <translation>Вход выполнен: сервер %1, пользователь %2.</translation>
    </message>
    <message>
        <source>Logged in. The password is not remembered: no secret store answered.</source>
        <translation>Вход выполнен. Пароль не сохранён: хранилище секретов не ответило.</translation>
    </message>
    <message>
        <source>Not logged in: the login was refused.</source>
        <translation>Вход не выполнен: сервер отклонил вход.</translation>
    </message>
    <message>
        <source>Not logged in: the login did not reach the server.</source>
        <translation>Вход не выполнен: запрос на вход не дошёл до сервера.</translation>
    </message>
    <message>
        <source>Could not log in.</source>
        <translation>Не удалось войти.</translation>
    </message>
    <message>
        <source>Could not get the base data set.</source>
        <translation>Не удалось загрузить базовый набор данных.</translation>
    </message>
    <message>
        <source>Could not check what other editors changed meanwhile, so nothing was uploaded.</source>
        <translation>Не удалось проверить, что изменили другие редакторы за это время, поэтому ничего не выгружено.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were restored without the server&apos;s values they were made against: what other editors changed since could not be checked.</source>
        <translation>
            <numerusform>%n изменение восстановлено без серверных значений, на основе которых оно было сделано: изменения других редакторов с тех пор проверить не удалось.</numerusform>
            <numerusform>%n изменения восстановлены без серверных значений, на основе которых они были сделаны: изменения других редакторов с тех пор проверить не удалось.</numerusform>
            <numerusform>%n изменений восстановлено без серверных значений, на основе которых они были сделаны: изменения других редакторов с тех пор проверить не удалось.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select the entries to upload in the transaction overview first.</source>
        <translation>Сначала выберите в обзоре транзакции записи для выгрузки.</translation>
    </message>
    <message>
        <source>Uploading… This may take a while, please wait…</source>
        <translation>Идёт выгрузка… Это может занять некоторое время, подождите…</translation>
    </message>
    <message>
        <source>Upload failed.</source>
        <translation>Выгрузка не удалась.</translation>
    </message>
    <message>
        <source>The upload did not go through; the transaction is kept as it was.</source>
        <translation>Выгрузка не прошла; транзакция осталась без изменений.</translation>
    </message>
    <message numerus="yes">
        <source>

%n change(s) were not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks.</source>
        <translation>
            <numerusform>

%n изменение не отправлено: импорт на сервере не принимает ссылку на запись и примечания сеанса.</numerusform>
            <numerusform>

%n изменения не отправлены: импорт на сервере не принимает ссылку на запись и примечания сеанса.</numerusform>
            <numerusform>

%n изменений не отправлено: импорт на сервере не принимает ссылку на запись и примечания сеанса.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>

%n entries not selected stay unsent.</source>
        <translation>
            <numerusform>

%n невыбранная запись остаётся неотправленной.</numerusform>
            <numerusform>

%n невыбранные записи остаются неотправленными.</numerusform>
            <numerusform>

%n невыбранных записей остаются неотправленными.</numerusform>
        </translation>
    </message>
    <message>
        <source>Upload successful.</source>
        <translation>Выгрузка выполнена.</translation>
    </message>
    <message>
        <source>Upload successful</source>
        <translation>Выгрузка выполнена</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made while the upload was under way were not part of it and are still unsent.</source>
        <translation>
            <numerusform>%n изменение, сделанное во время выгрузки, не вошло в неё и пока не отправлено.</numerusform>
            <numerusform>%n изменения, сделанные во время выгрузки, не вошли в неё и пока не отправлены.</numerusform>
            <numerusform>%n изменений, сделанных во время выгрузки, не вошли в неё и пока не отправлены.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>the user name and the server&apos;s host the user is logged in to</extracomment>
        <translation>%1 к %2</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>the button that applies the choices about other editors&apos; changes</extracomment>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Upload</source>
        <extracomment>the button that goes on with the upload once other editors&apos; changes are decided</extracomment>
        <translation>Выгрузить</translation>
    </message>
    <message>
        <source>Upload successful. Not every tab could be opened again: %1</source>
        <translation>Выгрузка выполнена. Не все вкладки удалось открыть снова: %1</translation>
    </message>
    <message>
        <source>The server&apos;s reply did not name the ids of some new objects it created: their later changes stay on new objects, which uploading would create twice.</source>
        <translation>В ответе сервера нет ID некоторых созданных им новых объектов: их последующие изменения остаются на новых объектах, и при выгрузке эти объекты были бы созданы второй раз.</translation>
    </message>
    <message>
        <source>They could not be placed again (%1); they were kept in %2 and will be offered after the next Connect.</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation>Их не удалось разместить заново (%1); они сохранены в %2 и будут предложены после следующего подключения.</translation>
    </message>
    <message>
        <source>They could not be placed again (%1), nor kept on disk (%2).</source>
        <extracomment>&quot;They&quot;: the changes the sentence before counts; %1 says why</extracomment>
        <translation>Их не удалось ни разместить заново (%1), ни сохранить на диске (%2).</translation>
    </message>
    <message>
        <source>The upload cannot start:</source>
        <translation>Выгрузку нельзя начать:</translation>
    </message>
</context>
<context>
    <name>TEditCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Copy &amp;values</source>
        <translation>&amp;Копировать значения</translation>
    </message>
    <message>
        <source>Keep the values of the current object, to paste them onto others</source>
        <translation>Запомнить значения текущего объекта, чтобы вставить их в другие</translation>
    </message>
    <message>
        <source>&amp;Paste values</source>
        <translation>&amp;Вставить значения</translation>
    </message>
    <message>
        <source>Give the copied values to every selected object of the same kind</source>
        <translation>Присвоить скопированные значения всем выбранным объектам того же типа</translation>
    </message>
    <message>
        <source>Copy values</source>
        <translation>Копировать значения</translation>
    </message>
    <message>
        <source>Select the object whose values to copy, in a list or its editor.</source>
        <translation>Выберите объект, значения которого нужно скопировать, в списке или в его редакторе.</translation>
    </message>
    <message>
        <source>Paste values</source>
        <translation>Вставить значения</translation>
    </message>
    <message>
        <source>No values have been copied: use Copy values on an object first.</source>
        <translation>Значения не скопированы: сначала выполните «Копировать значения» для объекта.</translation>
    </message>
    <message>
        <source>Select the objects to paste the values onto, in a list or an editor.</source>
        <translation>Выберите в списке или в редакторе объекты, в которые нужно вставить значения.</translation>
    </message>
    <message>
        <source>The copied values are those of a %1; they cannot be pasted onto a %2.</source>
        <translation>Скопированы значения объекта типа «%1»; их нельзя вставить в объект типа «%2».</translation>
    </message>
</context>
<context>
    <name>TEditorTabs</name>
    <message>
        <source>No editor available to edit &apos;%1&apos;.</source>
        <translation>Нет редактора для «%1».</translation>
    </message>
    <message>
        <source>Several objects of the kind &apos;%1&apos; cannot be edited at once.</source>
        <translation>Несколько объектов типа «%1» нельзя редактировать одновременно.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Закрыть вкладку</translation>
    </message>
    <message>
        <source>Close the current tab (its changes stay in the transaction)</source>
        <translation>Закрыть текущую вкладку (её изменения остаются в транзакции)</translation>
    </message>
    <message>
        <source>Next tab</source>
        <translation>Следующая вкладка</translation>
    </message>
    <message>
        <source>Show the next tab</source>
        <translation>Показать следующую вкладку</translation>
    </message>
    <message>
        <source>Previous tab</source>
        <translation>Предыдущая вкладка</translation>
    </message>
    <message>
        <source>Show the previous tab</source>
        <translation>Показать предыдущую вкладку</translation>
    </message>
    <message>
        <source>Transaction overview</source>
        <translation>Обзор транзакции</translation>
    </message>
    <message>
        <source>Transmission classes</source>
        <translation>Классы сеансов</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Станции</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Недавние</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Forget the transaction files opened or saved</source>
        <translation>Забыть открытые и сохранённые файлы транзакций</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is no longer there.</source>
        <translation>Файл «%1» больше не существует.</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>Экспортировать расписание</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <extracomment>the kinds of file a dialog offers; the patterns in brackets stay as they are</extracomment>
        <translation>Изображение PNG (*.png);;Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Save transaction as…</source>
        <translation>Сохранить транзакцию как…</translation>
    </message>
    <message>
        <source>Save the unsent changes as a transaction file</source>
        <translation>Сохранить неотправленные изменения в файл транзакции</translation>
    </message>
    <message>
        <source>Open transaction…</source>
        <translation>Открыть транзакцию…</translation>
    </message>
    <message>
        <source>Apply the changes of a transaction file (or a kept journal) as local edits</source>
        <translation>Применить изменения из файла транзакции (или сохранённого журнала) как локальные правки</translation>
    </message>
    <message>
        <source>Export chart…</source>
        <translation>Экспортировать расписание…</translation>
    </message>
    <message>
        <source>Save the schedule chart on show as a PNG picture or an SVG drawing</source>
        <translation>Сохранить показанное расписание как изображение PNG или рисунок SVG</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>Close the editor (unsent changes are asked about first)</source>
        <translation>Закрыть редактор (сначала будет задан вопрос о неотправленных изменениях)</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <extracomment>an entry of Open recent: its mnemonic number (%1) and the file&apos;s name (%2)</extracomment>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Show a station&apos;s Schedule page to export its chart.</source>
        <extracomment>Schedule is the name of a page of the station editor</extracomment>
        <translation>Откройте страницу «Расписание» станции, чтобы экспортировать расписание.</translation>
    </message>
    <message>
        <source>The chart was exported to %1.</source>
        <translation>Расписание экспортировано: %1.</translation>
    </message>
</context>
<context>
    <name>TFrequencyEditor</name>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Frequency in kHz</source>
        <translation>Частота в kHz</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>Модуляция</translation>
    </message>
    <message>
        <source>Remove frequency</source>
        <translation>Удалить частоту</translation>
    </message>
    <message>
        <source>Remove this frequency</source>
        <translation>Удалить эту частоту</translation>
    </message>
</context>
<context>
    <name>THTTPClient</name>
    <message>
        <source>Out of memory while receiving the reply.</source>
        <translation>Не хватило памяти при получении ответа.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Отменено.</translation>
    </message>
</context>
<context>
    <name>THTTPConnection</name>
    <message>
        <source>Could not initialise libcurl: %1</source>
        <extracomment>%1 is libcurl&apos;s own (English) text</extracomment>
        <translation>Не удалось инициализировать libcurl: %1</translation>
    </message>
    <message>
        <source>Could not create an HTTP client handle.</source>
        <translation>Не удалось создать дескриптор HTTP-клиента.</translation>
    </message>
</context>
<context>
    <name>THTTPReceiver</name>
    <message>
        <source>the reply is larger than the limit of %1</source>
        <extracomment>%1 is a size</extracomment>
        <translation>ответ больше допустимого размера (%1)</translation>
    </message>
    <message>
        <source>there was not enough memory for the reply (%1 had arrived)</source>
        <extracomment>%1 is a size</extracomment>
        <translation>не хватило памяти для ответа (получено %1)</translation>
    </message>
    <message>
        <source>there was not enough memory for the reply</source>
        <translation>не хватило памяти для ответа</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <extracomment>a size; %1 is a number of bytes, said exactly</extracomment>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>the server announced a reply of %1, more than the limit of %2</source>
        <extracomment>%1 and %2 are sizes</extracomment>
        <translation>сервер объявил размер ответа %1, а допустимо не больше %2</translation>
    </message>
</context>
<context>
    <name>THTTPTransferWatch</name>
    <message numerus="yes">
        <source>the server answered too slowly (%1 in %n seconds)</source>
        <extracomment>%1 is a size; %n a number of seconds</extracomment>
        <translation>
            <numerusform>сервер отвечал слишком медленно (%1 за %n секунду)</numerusform>
            <numerusform>сервер отвечал слишком медленно (%1 за %n секунды)</numerusform>
            <numerusform>сервер отвечал слишком медленно (%1 за %n секунд)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Morvek Editor user guide</source>
        <translation>Руководство пользователя Morvek Editor</translation>
    </message>
</context>
<context>
    <name>THistoryStep</name>
    <message>
        <source>deletion of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation>удаление: %1</translation>
    </message>
    <message>
        <source>new %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation>создание: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n new stations</source>
        <translation>
            <numerusform>%n новая станция</numerusform>
            <numerusform>%n новые станции</numerusform>
            <numerusform>%n новых станций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new broadcasts</source>
        <translation>
            <numerusform>%n новая передача</numerusform>
            <numerusform>%n новые передачи</numerusform>
            <numerusform>%n новых передач</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new transmissions</source>
        <translation>
            <numerusform>%n новый сеанс</numerusform>
            <numerusform>%n новых сеанса</numerusform>
            <numerusform>%n новых сеансов</numerusform>
        </translation>
    </message>
    <message>
        <source>change of %1 of %2</source>
        <extracomment>undo step; %1 is a value&apos;s caption, %2 &quot;station 5&quot;
----------
undo step; %1 is a value&apos;s caption, %2 &quot;3 stations&quot;</extracomment>
        <translation>изменение «%1»: %2</translation>
    </message>
    <message>
        <source>change of %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot;</extracomment>
        <translation>изменение: %1</translation>
    </message>
    <message numerus="yes">
        <source>change of %n objects</source>
        <translation>
            <numerusform>изменение %n объекта</numerusform>
            <numerusform>изменение %n объектов</numerusform>
            <numerusform>изменение %n объектов</numerusform>
        </translation>
    </message>
    <message>
        <source>change of the transaction</source>
        <translation>изменение транзакции</translation>
    </message>
</context>
<context>
    <name>TJournalKeeper</name>
    <message>
        <source>The journal of unsent changes &apos;%1&apos; is in use by another running Morvek Editor.</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Журнал неотправленных изменений «%1» уже используется другим запущенным экземпляром Morvek Editor.</translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it could not be written</extracomment>
        <translation>Не удалось записать журнал неотправленных изменений «%1»: %2</translation>
    </message>
    <message>
        <source>Could not write the journal of unsent changes: %1</source>
        <extracomment>%1 is why it could not be written</extracomment>
        <translation>Не удалось записать журнал неотправленных изменений: %1</translation>
    </message>
</context>
<context>
    <name>TJournalStore</name>
    <message>
        <source>Could not make the journal &apos;%1&apos;: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 the system&apos;s reason</extracomment>
        <translation>Не удалось создать журнал «%1»: %2</translation>
    </message>
    <message>
        <source>the journal database is empty</source>
        <translation>база данных журнала пуста</translation>
    </message>
    <message>
        <source>not a journal of unsent changes</source>
        <translation>это не журнал неотправленных изменений</translation>
    </message>
    <message>
        <source>the journal is of another version (%1)</source>
        <extracomment>%1 is the number of the journal&apos;s layout</extracomment>
        <translation>журнал другой версии (%1)</translation>
    </message>
    <message>
        <source>the journal database holds nothing of this work yet</source>
        <translation>в базе данных журнала ещё нет ничего из этой работы</translation>
    </message>
    <message>
        <source>the database is damaged</source>
        <translation>база данных повреждена</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; cannot be read: %2</source>
        <extracomment>%1 is a file&apos;s path, %2 why it cannot be read</extracomment>
        <translation>Не удаётся прочитать базу данных журнала «%1»: %2</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; has no first entry</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>В базе данных журнала «%1» нет первой записи</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: its entries do not follow</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>База данных журнала «%1» повреждена: записи идут не подряд</translation>
    </message>
    <message>
        <source>The journal database &apos;%1&apos; is damaged: an entry is out of the order</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>База данных журнала «%1» повреждена: запись нарушает порядок</translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;</source>
        <extracomment>%1 is a file&apos;s path</extracomment>
        <translation>Не удалось прочитать «%1»</translation>
    </message>
</context>
<context>
    <name>TLKBoundControl</name>
    <message>
        <source>(several values)</source>
        <translation>(несколько значений)</translation>
    </message>
</context>
<context>
    <name>TLKConfig</name>
    <message>
        <source>Could not write the configuration file &apos;%1&apos;: %2</source>
        <translation>Не удалось записать файл конфигурации «%1»: %2</translation>
    </message>
    <message>
        <source>Could not read the configuration file &apos;%1&apos;: %2</source>
        <translation>Не удалось прочитать файл конфигурации «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TLKFileLock</name>
    <message>
        <source>Could not open the lock &apos;%1&apos;: %2</source>
        <translation>Не удалось открыть файл блокировки «%1»: %2</translation>
    </message>
    <message>
        <source>Could not lock &apos;%1&apos;: %2</source>
        <translation>Не удалось заблокировать «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TLKListFilter</name>
    <message>
        <source>Search %1</source>
        <translation>Поиск: %1</translation>
    </message>
</context>
<context>
    <name>TLKListView</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Delete the selected rows&apos; objects</source>
        <translation>Удалить объекты выбранных строк</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>roll back changes</source>
        <translation>откатить изменения</translation>
    </message>
    <message>
        <source>Select a row to open</source>
        <translation>Выберите строку, чтобы открыть её</translation>
    </message>
    <message>
        <source>Open the selected rows&apos; objects, as Return or a double click does</source>
        <translation>Открыть объекты выбранных строк (как клавишей Enter или двойным щелчком)</translation>
    </message>
    <message>
        <source>Select the rows to delete</source>
        <translation>Выберите строки для удаления</translation>
    </message>
    <message>
        <source>Select the rows whose changes to roll back</source>
        <translation>Выберите строки, изменения которых нужно откатить</translation>
    </message>
    <message>
        <source>Roll back the changes of the selected rows&apos; objects</source>
        <translation>Откатить изменения объектов выбранных строк</translation>
    </message>
    <message>
        <source>Select the rows to copy</source>
        <translation>Выберите строки для копирования</translation>
    </message>
    <message>
        <source>Copy the selected rows, for a spreadsheet or a text</source>
        <translation>Копировать выбранные строки для электронной таблицы или текста</translation>
    </message>
</context>
<context>
    <name>TLKLoginGate</name>
    <message>
        <source>Connect first to %1.</source>
        <translation>Сначала подключитесь, чтобы %1.</translation>
    </message>
</context>
<context>
    <name>TLKObjectSelection</name>
    <message numerus="yes">
        <source>%n object(s)</source>
        <translation>
            <numerusform>%n объект</numerusform>
            <numerusform>%n объекта</numerusform>
            <numerusform>%n объектов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLKPropertyLink</name>
    <message>
        <source>The value was refused.</source>
        <translation>Значение отклонено.</translation>
    </message>
</context>
<context>
    <name>TLKRTTITable</name>
    <message>
        <source>read error</source>
        <extracomment>a table cell whose value could not be read</extracomment>
        <translation>ошибка чтения</translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Язык рабочего стола</translation>
    </message>
</context>
<context>
    <name>TListCheck</name>
    <message numerus="yes">
        <source>API call %1 failed: a reply element holds %n &quot;ID&quot; elements.</source>
        <translation>
            <numerusform>Ошибка вызова API %1: элемент ответа содержит %n элемент «ID».</numerusform>
            <numerusform>Ошибка вызова API %1: элемент ответа содержит %n элемента «ID».</numerusform>
            <numerusform>Ошибка вызова API %1: элемент ответа содержит %n элементов «ID».</numerusform>
        </translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has no &quot;ID&quot;.</source>
        <translation>Ошибка вызова API %1: у элемента списка № %2 нет «ID».</translation>
    </message>
    <message>
        <source>API call %1 failed: element %2 of the list has the id &quot;%3&quot;, which is no server id.</source>
        <translation>Ошибка вызова API %1: у элемента списка № %2 ID «%3», а это не серверный ID.</translation>
    </message>
    <message>
        <source>API call %1 failed: the list holds the id %2 twice.</source>
        <translation>Ошибка вызова API %1: ID %2 встречается в списке дважды.</translation>
    </message>
    <message>
        <source>API call %1 failed: the list of %2 elements holds a &quot;%3&quot;.</source>
        <translation>Ошибка вызова API %1: в списке элементов «%2» есть «%3».</translation>
    </message>
    <message>
        <source>API call %1 failed: the &quot;%2&quot; element holds a &quot;%3&quot; with an id among its %4 elements.</source>
        <translation>Ошибка вызова API %1: в элементе «%2» среди элементов «%4» есть «%3» с ID.</translation>
    </message>
</context>
<context>
    <name>TLoginBar</name>
    <message>
        <source>&amp;API server:</source>
        <translation>&amp;API-сервер:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Имя пользователя:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>П&amp;ароль:</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>the title of the tool bar with the server, the user name and the password</extracomment>
        <translation>Вход</translation>
    </message>
    <message>
        <source>API server</source>
        <translation>API-сервер</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Store password</source>
        <translation>Запомнить пароль</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>%1[*] — Morvek Editor</source>
        <extracomment>the window&apos;s title: the transaction file&apos;s name (%1) and the mark of unsent changes ([*])</extracomment>
        <translation>%1[*] — Morvek Editor</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Руководство пользователя</translation>
    </message>
    <message>
        <source>How to use the editor, and its keyboard shortcuts</source>
        <translation>Как работать с редактором; сочетания клавиш</translation>
    </message>
    <message>
        <source>&amp;About Morvek Editor</source>
        <translation>&amp;О программе Morvek Editor</translation>
    </message>
    <message>
        <source>The version, the licence, the libraries and the folders of the editor</source>
        <translation>Версия, лицензия, библиотеки и папки редактора</translation>
    </message>
    <message>
        <source>About Morvek Editor</source>
        <translation>О программе Morvek Editor</translation>
    </message>
    <message>
        <source>Morvek Editor</source>
        <translation>Morvek Editor</translation>
    </message>
    <message>
        <source>MainBar</source>
        <extracomment>the title of the tool bar with the commands, Undo and Redo</extracomment>
        <translation>Основная панель</translation>
    </message>
    <message>
        <source>[*]Morvek Editor</source>
        <extracomment>the window&apos;s title; [*] is where the mark of unsent changes goes</extracomment>
        <translation>[*]Morvek Editor</translation>
    </message>
    <message>
        <source>The language changes when Morvek Editor starts again.</source>
        <translation>Язык изменится после перезапуска Morvek Editor.</translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastEndDelegate</name>
    <message>
        <source>The end is before the start.</source>
        <translation>Конец раньше начала.</translation>
    </message>
</context>
<context>
    <name>TMorvekBroadcastTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <extracomment>the column that shows the broadcast&apos;s type (data or continuous)</extracomment>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
</context>
<context>
    <name>TMorvekDateTimeEditor</name>
    <message>
        <source>UTC, in the form YYYY-MM-DDThh:mm:ss</source>
        <translation>UTC, в формате ГГГГ-ММ-ДДTчч:мм:сс</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>YYYY-MM-DDThh:mm:ss</source>
        <extracomment>the form of a time as typed: four-digit year, month, day, &quot;T&quot;, hours, minutes, seconds</extracomment>
        <translation>ГГГГ-ММ-ДДTчч:мм:сс</translation>
    </message>
    <message>
        <source>Invalid morvek datetime: &apos;%1&apos;.</source>
        <translation>Недопустимое время: «%1».</translation>
    </message>
</context>
<context>
    <name>TMorvekEditor</name>
    <message>
        <source>Roll back every change made to this object: it goes back to its state in the database.</source>
        <translation>Откатить все изменения этого объекта: он вернётся к своему состоянию в базе данных.</translation>
    </message>
    <message>
        <source>roll back this object</source>
        <translation>откатить этот объект</translation>
    </message>
    <message>
        <source>Delete this object</source>
        <translation>Удалить этот объект</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>TMorvekEditorTab</name>
    <message>
        <source>%1: %2</source>
        <extracomment>a tab&apos;s caption: the object shown (%1) and the tab&apos;s title (%2)</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>* %1</source>
        <extracomment>a tab&apos;s caption (%1) while its object has unsent changes</extracomment>
        <translation>* %1</translation>
    </message>
</context>
<context>
    <name>TMorvekExtendedStringEditor</name>
    <message>
        <source>Has a rendering in a foreign script or language</source>
        <translation>Есть написание в другой письменности или на другом языке</translation>
    </message>
    <message>
        <source>Language of the foreign rendering, a tag such as &quot;ru&quot;</source>
        <translation>Язык иноязычного написания — тег вида «ru»</translation>
    </message>
    <message>
        <source>lang</source>
        <extracomment>short for the language of the foreign rendering, shown in its empty field</extracomment>
        <translation>язык</translation>
    </message>
    <message>
        <source>The rendering in a foreign script or language</source>
        <translation>Написание в другой письменности или на другом языке</translation>
    </message>
    <message>
        <source>foreign</source>
        <extracomment>the foreign rendering, shown in its empty field</extracomment>
        <translation>иноязычное</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Has foreign rendering</source>
        <translation>Есть иноязычное написание</translation>
    </message>
    <message>
        <source>%1 has foreign rendering</source>
        <translation>%1: есть иноязычное написание</translation>
    </message>
    <message>
        <source>Foreign rendering language</source>
        <translation>Язык иноязычного написания</translation>
    </message>
    <message>
        <source>%1 foreign rendering language</source>
        <translation>%1: язык иноязычного написания</translation>
    </message>
    <message>
        <source>Foreign rendering</source>
        <translation>Иноязычное написание</translation>
    </message>
    <message>
        <source>%1 foreign rendering</source>
        <translation>%1: иноязычное написание</translation>
    </message>
</context>
<context>
    <name>TMorvekReview</name>
    <message>
        <source>%1: %2 → (none)</source>
        <extracomment>a value that went: &quot;Group 2 (Numbers): 12 34 → (none)&quot;</extracomment>
        <translation>%1: %2 → (нет)</translation>
    </message>
</context>
<context>
    <name>TMorvekRowDeletion</name>
    <message>
        <source>Delete %1 %2?</source>
        <translation>Удалить: %1 %2?</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Удалить: %1?</translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln передача</numerusform>
            <numerusform>%Ln передачи</numerusform>
            <numerusform>%Ln передач</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln transmission(s)</source>
        <translation>
            <numerusform>%Ln сеанс</numerusform>
            <numerusform>%Ln сеанса</numerusform>
            <numerusform>%Ln сеансов</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>Its %1 that is loaded goes with it.</source>
        <translation>Вместе с ним будет удалён загруженный зависимый объект: %1.</translation>
    </message>
    <message>
        <source>Its %1 that are loaded go with it.</source>
        <translation>Вместе с ним будут удалены загруженные зависимые объекты: %1.</translation>
    </message>
    <message>
        <source>Their %1 that is loaded goes with them.</source>
        <translation>Вместе с ними будет удалён загруженный зависимый объект: %1.</translation>
    </message>
    <message>
        <source>Their %1 that are loaded go with them.</source>
        <translation>Вместе с ними будут удалены загруженные зависимые объекты: %1.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TMorvekRowRollback</name>
    <message>
        <source>The selected objects were created here and have no copy in the database to go back to; delete them instead</source>
        <translation>Выбранные объекты созданы здесь, и в базе данных нет их копий, к которым можно вернуться; вместо отката удалите их</translation>
    </message>
    <message>
        <source>The selected objects have no changes to roll back</source>
        <translation>У выбранных объектов нет изменений для отката</translation>
    </message>
</context>
<context>
    <name>TMorvekSchedule</name>
    <message>
        <source>Broadcast %1 (data, confirmed)</source>
        <translation>Передача %1 (данные, подтверждена)</translation>
    </message>
    <message>
        <source>Broadcast %1 (data)</source>
        <translation>Передача %1 (данные)</translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous, confirmed)</source>
        <translation>Передача %1 (непрерывная, подтверждена)</translation>
    </message>
    <message>
        <source>Broadcast %1 (continuous)</source>
        <translation>Передача %1 (непрерывная)</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>Начало: %1</translation>
    </message>
    <message>
        <source>End: open</source>
        <translation>Конец: не задан</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>Конец: %1</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <extracomment>a frequency in the bar&apos;s tool tip; %2 is its modulation, if any</extracomment>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 kHz %2</source>
        <translation>%1 kHz %2</translation>
    </message>
    <message>
        <source>Frequencies: none</source>
        <translation>Частоты: нет</translation>
    </message>
    <message>
        <source>Frequencies: %1</source>
        <translation>Частоты: %1</translation>
    </message>
</context>
<context>
    <name>TMorvekSession</name>
    <message>
        <source>Refresh first: no transmission classes are loaded</source>
        <translation>Сначала выполните «Обновить»: классы сеансов не загружены</translation>
    </message>
</context>
<context>
    <name>TMorvekStationTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>EnigmaID</source>
        <translation>Enigma ID</translation>
    </message>
    <message>
        <source>MorvekID</source>
        <translation>Morvek ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Прозвище</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>TMorvekTransactionTable</name>
    <message>
        <source>Kind</source>
        <extracomment>the column that shows the entry&apos;s kind (new, update, deletion)</extracomment>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Target class</source>
        <translation>Класс объекта</translation>
    </message>
    <message>
        <source>Target ID</source>
        <translation>ID объекта</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionClassTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Название</translation>
    </message>
</context>
<context>
    <name>TMorvekTransmissionTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Class</source>
        <extracomment>the column of the transmission&apos;s class</extracomment>
        <translation>Класс</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Позывной</translation>
    </message>
    <message>
        <source>F.Callsign</source>
        <extracomment>the column of the call sign&apos;s foreign rendering, abbreviated</extracomment>
        <translation>Ин. позывной</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Время приёма</translation>
    </message>
    <message>
        <source>RecordingURL</source>
        <translation>Ссылка на запись</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Примечания</translation>
    </message>
</context>
<context>
    <name>TMorvekValidation</name>
    <message>
        <source>%1 has no station.</source>
        <translation>%1: не указана станция.</translation>
    </message>
    <message>
        <source>%1 has no broadcast.</source>
        <translation>%1: не указана передача.</translation>
    </message>
    <message>
        <source>%1 belongs to the new station %2, which is not part of the upload.</source>
        <translation>%1 относится к новой станции %2, которая не входит в выгрузку.</translation>
    </message>
    <message>
        <source>%1 belongs to the new broadcast %2, which is not part of the upload.</source>
        <translation>%1 относится к новой передаче %2, которая не входит в выгрузку.</translation>
    </message>
    <message>
        <source>%1 has neither an Enigma nor a Morvek identifier.</source>
        <translation>%1: не задан ни Enigma ID, ни Morvek ID.</translation>
    </message>
    <message>
        <source>%1 was heard at %2, outside the time of %3.</source>
        <extracomment>%1 a transmission, %2 its time, %3 its broadcast</extracomment>
        <translation>%1: время приёма %2 лежит вне времени передачи %3.</translation>
    </message>
    <message>
        <source>Group %1 of %2 follows no table of its class.</source>
        <translation>Группа %1 сеанса %2 не соответствует ни одной таблице его класса.</translation>
    </message>
    <message>
        <source>Group %1 of %2 has %3 items, but its table %4 has %5 fields.</source>
        <translation>Группа %1 сеанса %2: элементов — %3, а в её таблице %4 полей — %5.</translation>
    </message>
    <message>
        <source>Group %1 of %2: &quot;%3&quot; has %4 characters, more than the %5 of field %6.</source>
        <translation>Группа %1 сеанса %2: в «%3» символов — %4, больше допустимых %5 для поля %6.</translation>
    </message>
    <message>
        <source>%1 ends (%2) before it starts (%3).</source>
        <translation>%1: конец (%2) раньше начала (%3).</translation>
    </message>
    <message>
        <source>%1 has a frequency of %2 Hz: a frequency must be above 0 Hz.</source>
        <translation>%1: частота %2 Hz, а частота должна быть больше 0 Hz.</translation>
    </message>
    <message>
        <source>%1 lists %2 Hz %3 twice.</source>
        <extracomment>%2 a frequency in Hz, %3 its modulation (&quot;USB&quot;)</extracomment>
        <translation>%1: частота %2 Hz %3 указана дважды.</translation>
    </message>
</context>
<context>
    <name>TObjectBatch</name>
    <message>
        <source>paste of values onto %1</source>
        <extracomment>undo step; %1 is &quot;station 5&quot; or &quot;3 stations&quot;</extracomment>
        <translation>вставка значений (%1)</translation>
    </message>
</context>
<context>
    <name>TObjectKey</name>
    <message>
        <source>station %1</source>
        <extracomment>an object named by its kind and id; a sentence fills it in</extracomment>
        <translation>станция %1</translation>
    </message>
    <message>
        <source>broadcast %1</source>
        <translation>передача %1</translation>
    </message>
    <message>
        <source>transmission %1</source>
        <translation>сеанс %1</translation>
    </message>
    <message>
        <source>transmission class %1</source>
        <translation>класс сеансов %1</translation>
    </message>
    <message numerus="yes">
        <source>%n station</source>
        <translation>
            <numerusform>%n станция</numerusform>
            <numerusform>%n станции</numerusform>
            <numerusform>%n станций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation>
            <numerusform>%n станция</numerusform>
            <numerusform>%n станции</numerusform>
            <numerusform>%n станций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcast</source>
        <translation>
            <numerusform>%n передача</numerusform>
            <numerusform>%n передачи</numerusform>
            <numerusform>%n передач</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n broadcasts</source>
        <translation>
            <numerusform>%n передача</numerusform>
            <numerusform>%n передачи</numerusform>
            <numerusform>%n передач</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmission</source>
        <translation>
            <numerusform>%n сеанс</numerusform>
            <numerusform>%n сеанса</numerusform>
            <numerusform>%n сеансов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n transmissions</source>
        <translation>
            <numerusform>%n сеанс</numerusform>
            <numerusform>%n сеанса</numerusform>
            <numerusform>%n сеансов</numerusform>
        </translation>
    </message>
    <message>
        <source>station</source>
        <extracomment>an object&apos;s kind, as a list or a message names it</extracomment>
        <translation>станция</translation>
    </message>
    <message>
        <source>broadcast</source>
        <translation>передача</translation>
    </message>
    <message>
        <source>transmission</source>
        <translation>сеанс</translation>
    </message>
    <message>
        <source>transmission class</source>
        <translation>класс сеансов</translation>
    </message>
</context>
<context>
    <name>TProperty</name>
    <message>
        <source>Start time</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Время конца</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Подтверждена</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Частоты</translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation>Enigma ID</translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation>Morvek ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Прозвище</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Местоположение</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation>Класс сеансов</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Время приёма</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Позывной</translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation>Ссылка на запись</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
</context>
<context>
    <name>TReviewDialog</name>
    <message numerus="yes">
        <source>%Ln change(s) will be uploaded.</source>
        <translation>
            <numerusform>Будет выгружено %Ln изменение.</numerusform>
            <numerusform>Будут выгружены %Ln изменения.</numerusform>
            <numerusform>Будет выгружено %Ln изменений.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading the changes…</source>
        <translation>Чтение изменений…</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) are not sent: the server&apos;s import does not take a transmission&apos;s recording url or remarks, so they are dropped when the upload is done.</source>
        <translation>
            <numerusform>%Ln изменение не будет отправлено: импорт сервера не принимает ссылку на запись и примечания сеанса, поэтому при выгрузке оно будет отброшено.</numerusform>
            <numerusform>%Ln изменения не будут отправлены: импорт сервера не принимает ссылку на запись и примечания сеанса, поэтому при выгрузке они будут отброшены.</numerusform>
            <numerusform>%Ln изменений не будут отправлены: импорт сервера не принимает ссылку на запись и примечания сеанса, поэтому при выгрузке они будут отброшены.</numerusform>
        </translation>
    </message>
    <message>
        <source>Review the upload</source>
        <translation>Проверка перед выгрузкой</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Изменения</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Проверки:</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Проверки</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
    <message>
        <source>Double-click to open its editor</source>
        <translation>Дважды щёлкните, чтобы открыть редактор объекта</translation>
    </message>
    <message>
        <source>Nothing looks wrong.</source>
        <translation>Проблем не обнаружено.</translation>
    </message>
    <message>
        <source>The upload cannot start until the errors are fixed. Double-click an error to open the editor of its object.</source>
        <translation>Выгрузку нельзя начать, пока не исправлены ошибки. Дважды щёлкните по ошибке, чтобы открыть редактор её объекта.</translation>
    </message>
    <message>
        <source>Show this review before every upload</source>
        <translation>Показывать эту проверку перед каждой выгрузкой</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Выгрузить</translation>
    </message>
</context>
<context>
    <name>TReviewModel</name>
    <message>
        <source>New objects</source>
        <translation>Новые объекты</translation>
    </message>
    <message>
        <source>Changed objects</source>
        <translation>Изменённые объекты</translation>
    </message>
    <message>
        <source>Deleted objects</source>
        <translation>Удалённые объекты</translation>
    </message>
    <message>
        <source>Merged from other editors</source>
        <translation>Перенесено от других редакторов</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Не отправляется</translation>
    </message>
    <message>
        <source>Added because they are needed</source>
        <translation>Добавлены, так как необходимы</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>an object as the review lists it: its kind, then its name</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>a value the upload does not carry: its caption, then the value</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>a group of the review: its title, then how many rows it holds</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 → %2: %3</source>
        <translation>%1 → %2: %3</translation>
    </message>
    <message>
        <source>%1 (was %2)</source>
        <translation>%1 (было: %2)</translation>
    </message>
    <message>
        <source>%1 (not sent)</source>
        <extracomment>a change the upload does not carry</extracomment>
        <translation>%1 (не отправляется)</translation>
    </message>
    <message>
        <source>%1: added because %2 needs it</source>
        <translation>%1: добавлено, так как этого требует %2</translation>
    </message>
    <message>
        <source>(new)</source>
        <extracomment>a value the server&apos;s copy lacks</extracomment>
        <translation>(новое)</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
</context>
<context>
    <name>TScheduleChart</name>
    <message>
        <source>Schedule chart</source>
        <translation>График расписания</translation>
    </message>
    <message>
        <source>Broadcasts as bars: time across, frequency up</source>
        <translation>Передачи в виде полос: по горизонтали — время, по вертикали — частота</translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;.</source>
        <translation>Не удалось записать «%1».</translation>
    </message>
    <message>
        <source>Could not write &apos;%1&apos;: %2</source>
        <translation>Не удалось записать «%1»: %2</translation>
    </message>
    <message>
        <source>Wheel: zoom time. Shift+wheel, or the wheel over the kHz labels: zoom frequency.
Drag: move. Home: show all.
Click a bar: select its row. Double click: open the broadcast.</source>
        <translation>Колесо: масштаб времени. Shift+колесо или колесо над подписями kHz: масштаб частоты.
Перетаскивание: сдвиг. Home: показать всё.
Щелчок по полосе: выбрать её строку. Двойной щелчок: открыть передачу.</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Broadcasts by time (UTC) and frequency (kHz)</source>
        <translation>Передачи по времени (UTC) и частоте (kHz)</translation>
    </message>
</context>
<context>
    <name>TScheduleChartPainter</name>
    <message>
        <source>kHz</source>
        <extracomment>the unit of the frequency axis</extracomment>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Time of day (UTC), every broadcast folded onto one day</source>
        <translation>Время суток (UTC), все передачи сведены в одни сутки</translation>
    </message>
    <message>
        <source>UTC, %1 to %2</source>
        <translation>UTC, с %1 по %2</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation>Данные</translation>
    </message>
    <message>
        <source>Continuous</source>
        <extracomment>a broadcast type, as in the legend of the chart</extracomment>
        <translation>Непрерывная</translation>
    </message>
    <message>
        <source>Problem</source>
        <extracomment>the legend&apos;s mark of a broadcast whose data has a problem</extracomment>
        <translation>Проблема</translation>
    </message>
    <message>
        <source>%1 no end</source>
        <extracomment>%1 is the arrow that marks a broadcast without an end</extracomment>
        <translation>%1 конец не задан</translation>
    </message>
    <message>
        <source>No broadcasts to show.</source>
        <translation>Нет передач для показа.</translation>
    </message>
    <message>
        <source>None of the broadcasts has a frequency.</source>
        <translation>Ни у одной передачи нет частоты.</translation>
    </message>
</context>
<context>
    <name>TSchedulePage</name>
    <message>
        <source>&amp;View</source>
        <translation>Ви&amp;д</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Временная шкала</translation>
    </message>
    <message>
        <source>One day (UTC)</source>
        <translation>Одни сутки (UTC)</translation>
    </message>
    <message>
        <source>Timeline: every broadcast at its dates. One day: all of them folded onto one UTC day, so that regular slots line up.</source>
        <translation>Временная шкала: каждая передача в свои даты. Одни сутки: все передачи сведены в одни сутки UTC, чтобы регулярные интервалы выстроились в ряд.</translation>
    </message>
    <message>
        <source>&amp;Logarithmic frequency scale</source>
        <translation>&amp;Логарифмическая шкала частот</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Показать всё</translation>
    </message>
    <message>
        <source>Zoom out to every broadcast (Home)</source>
        <translation>Показать все передачи (Home)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message numerus="yes">
        <source>%Ln broadcast(s)</source>
        <translation>
            <numerusform>%Ln передача</numerusform>
            <numerusform>%Ln передачи</numerusform>
            <numerusform>%Ln передач</numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 data, %2 continuous)</source>
        <translation> (данные: %1, непрерывные: %2)</translation>
    </message>
    <message>
        <source>; %1 without frequency, not drawn</source>
        <translation>; без частоты (не показаны): %1</translation>
    </message>
    <message>
        <source>Problems: none found</source>
        <translation>Проблемы: не найдены</translation>
    </message>
    <message>
        <source>P&amp;roblems (%1)</source>
        <translation>Пробл&amp;емы (%1)</translation>
    </message>
</context>
<context>
    <name>TSecretStore</name>
    <message>
        <source>Morvek Editor password for %1</source>
        <extracomment>the name of the saved password in the desktop&apos;s keyring; %1: the user name</extracomment>
        <translation>Пароль Morvek Editor для %1</translation>
    </message>
</context>
<context>
    <name>TSessionLoader</name>
    <message>
        <source>API call %1 failed: a reply element holds %2 &quot;ID&quot; elements.</source>
        <extracomment>%1 is the call&apos;s name, %2 a number</extracomment>
        <translation>Вызов API %1 не удался: в элементе ответа несколько элементов «ID» (%2).</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply is not a valid XML document (%2)</source>
        <extracomment>%1 is the call&apos;s name, %2 the XML parser&apos;s own (English) words</extracomment>
        <translation>Вызов API %1 не удался: ответ не является корректным документом XML (%2)</translation>
    </message>
    <message>
        <source>API call %1 failed: the reply changed the id of %2.</source>
        <extracomment>%1 is the call&apos;s name, %2 names an object: &quot;station 12&quot;</extracomment>
        <translation>Вызов API %1 не удался: ответ изменил ID объекта (%2).</translation>
    </message>
    <message>
        <source>Cannot reload object from database which was created locally.</source>
        <translation>Объект, созданный локально, нельзя заново загрузить из базы данных.</translation>
    </message>
</context>
<context>
    <name>TSessionUploader</name>
    <message>
        <source>The upload succeeded, but fetching the base data set afterwards failed: %1</source>
        <extracomment>%1 is why fetching failed</extracomment>
        <translation>Выгрузка выполнена, но затем не удалось загрузить базовый набор данных: %1</translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.</source>
        <translation>Сервер принял выгрузку, но его ответ оборвался.</translation>
    </message>
    <message>
        <source>The server accepted the upload, but its reply was cut off.

What arrived of it:
%1</source>
        <translation>Сервер принял выгрузку, но его ответ оборвался.

Полученная часть ответа:
%1</translation>
    </message>
    <message>
        <source>%1 The server may have applied the upload: uploading again may create new objects twice.</source>
        <extracomment>%1 is why the call failed, a sentence</extracomment>
        <translation>%1 Возможно, сервер уже применил выгрузку: повторная выгрузка может создать новые объекты второй раз.</translation>
    </message>
</context>
<context>
    <name>TStation</name>
    <message>
        <source>Stat #%1</source>
        <extracomment>how a station without a name of its own is called</extracomment>
        <translation>Станция №%1</translation>
    </message>
</context>
<context>
    <name>TStationEditor</name>
    <message numerus="yes">
        <source>Delete all %Ln broadcast(s) of %1?</source>
        <translation>
            <numerusform>%1: удалить все передачи (%Ln)?</numerusform>
            <numerusform>%1: удалить все передачи (%Ln)?</numerusform>
            <numerusform>%1: удалить все передачи (%Ln)?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loaded transmission(s) will be deleted too.</source>
        <translation>
            <numerusform>%Ln загруженный сеанс тоже будет удалён.</numerusform>
            <numerusform>%Ln загруженных сеанса тоже будут удалены.</numerusform>
            <numerusform>%Ln загруженных сеансов тоже будут удалены.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete all broadcasts</source>
        <translation>Удалить все передачи</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Add broadcast</source>
        <translation>Добавить передачу</translation>
    </message>
    <message>
        <source>Add a broadcast to this station</source>
        <translation>Добавить передачу к этой станции</translation>
    </message>
    <message>
        <source>&amp;Broadcasts</source>
        <translation>Переда&amp;чи</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Расписание</translation>
    </message>
    <message>
        <source>deletion of all broadcasts of station %1</source>
        <translation>удаление всех передач станции %1</translation>
    </message>
    <message>
        <source>Enigma ID</source>
        <translation>Enigma ID</translation>
    </message>
    <message>
        <source>Morvek ID</source>
        <translation>Morvek ID</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Прозвище</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Местоположение</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
</context>
<context>
    <name>TStationList</name>
    <message>
        <source>stations</source>
        <translation>станции</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 station(s)</source>
        <translation>
            <numerusform>%1 из %2 станции</numerusform>
            <numerusform>%1 из %2 станций</numerusform>
            <numerusform>%1 из %2 станций</numerusform>
        </translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Добавить станцию</translation>
    </message>
    <message>
        <source>Add a new station</source>
        <translation>Добавить новую станцию</translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message>
        <source>The login has ended. Press Connect to log in again.</source>
        <translation>Вход больше не действует. Нажмите «Подключиться», чтобы войти снова.</translation>
    </message>
    <message>
        <source>No pending changes</source>
        <translation>Нет неотправленных изменений</translation>
    </message>
    <message numerus="yes">
        <source>%Ln pending change(s)</source>
        <translation>
            <numerusform>%Ln неотправленное изменение</numerusform>
            <numerusform>%Ln неотправленных изменения</numerusform>
            <numerusform>%Ln неотправленных изменений</numerusform>
        </translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>%1: the user and the server of the login, &quot;USER to HOST&quot;</extracomment>
        <translation>Нет подключения</translation>
    </message>
    <message>
        <source>Connected as %1</source>
        <translation>Подключено как %1</translation>
    </message>
</context>
<context>
    <name>TTransactionOverview</name>
    <message>
        <source>Upload selected</source>
        <translation>Выгрузить выбранное</translation>
    </message>
    <message>
        <source>Upload only the selected entries, with what they need; the rest stays unsent</source>
        <translation>Выгрузить только выбранные записи вместе с тем, что им необходимо; остальное останется неотправленным</translation>
    </message>
    <message>
        <source>roll back entries</source>
        <translation>откатить записи</translation>
    </message>
    <message>
        <source>upload the selected entries</source>
        <translation>выгрузить выбранные записи</translation>
    </message>
    <message>
        <source>The selected rows are no entries to roll back</source>
        <translation>Среди выбранных строк нет записей для отката</translation>
    </message>
    <message>
        <source>Roll back all</source>
        <translation>Откатить всё</translation>
    </message>
    <message numerus="yes">
        <source>Roll back all %Ln entry(s)? Changed objects are fetched from the database again and deleted ones are no longer deleted; objects created here stay as they are.</source>
        <translation>
            <numerusform>Откатить все записи (%Ln)? Изменённые объекты будут заново загружены из базы данных, удаление удалённых будет отменено; объекты, созданные здесь, останутся как есть.</numerusform>
            <numerusform>Откатить все записи (%Ln)? Изменённые объекты будут заново загружены из базы данных, удаление удалённых будет отменено; объекты, созданные здесь, останутся как есть.</numerusform>
            <numerusform>Откатить все записи (%Ln)? Изменённые объекты будут заново загружены из базы данных, удаление удалённых будет отменено; объекты, созданные здесь, останутся как есть.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1 Roll back</source>
        <extracomment>%1 is the symbol of rolling back</extracomment>
        <translation>%1 Откатить</translation>
    </message>
    <message>
        <source>Roll back the selected entries: changed objects are fetched from the database again, deleted ones are no longer deleted</source>
        <translation>Откатить выбранные записи: изменённые объекты заново загружаются из базы данных, удаление удалённых отменяется</translation>
    </message>
    <message>
        <source>Roll back every entry of the transaction</source>
        <translation>Откатить все записи транзакции</translation>
    </message>
    <message>
        <source>The new %1 %2 was created here and has no copy in the database to go back to; delete it instead.</source>
        <extracomment>%1 is the kind of the object (as &quot;station&quot;), %2 its name</extracomment>
        <translation>Новый объект (%1 %2) создан здесь, и в базе данных нет его копии, к которой можно вернуться; вместо отката удалите его.</translation>
    </message>
    <message>
        <source>These new objects were created here and have no copy in the database to go back to; delete them instead:</source>
        <translation>Эти новые объекты созданы здесь, и в базе данных нет их копий, к которым можно вернуться; вместо отката удалите их:</translation>
    </message>
    <message>
        <source>• %1 %2</source>
        <extracomment>a line of a list: a bullet, the kind of an object (as &quot;station&quot;) and its name</extracomment>
        <translation>• %1 %2</translation>
    </message>
</context>
<context>
    <name>TTransmission</name>
    <message>
        <source>TX #%1</source>
        <extracomment>how a transmission without a name of its own is called</extracomment>
        <translation>Сеанс №%1</translation>
    </message>
    <message>
        <source>Group %1 (%2)</source>
        <extracomment>a caption: the group&apos;s number and its table</extracomment>
        <translation>Группа %1 (%2)</translation>
    </message>
    <message>
        <source>%1: a group of the table &quot;%2&quot;, which its class does not have</source>
        <translation>%1: группа таблицы «%2», которой нет у класса сеанса</translation>
    </message>
    <message>
        <source>%1: items beyond the fields of table &quot;%2&quot;</source>
        <translation>%1: элементы сверх полей таблицы «%2»</translation>
    </message>
</context>
<context>
    <name>TTransmissionClass</name>
    <message numerus="yes">
        <source>The transmission class %1 cannot be deleted while %n loaded transmissions use it.</source>
        <translation>
            <numerusform>Класс сеансов %1 нельзя удалить, пока его использует %n загруженный сеанс.</numerusform>
            <numerusform>Класс сеансов %1 нельзя удалить, пока его используют %n загруженных сеанса.</numerusform>
            <numerusform>Класс сеансов %1 нельзя удалить, пока его используют %n загруженных сеансов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionClassList</name>
    <message>
        <source>transmission classes</source>
        <translation>классы сеансов</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 transmission class(es)</source>
        <translation>
            <numerusform>%1 из %2 класса сеансов</numerusform>
            <numerusform>%1 из %2 классов сеансов</numerusform>
            <numerusform>%1 из %2 классов сеансов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTransmissionEditor</name>
    <message>
        <source>Timestamp</source>
        <translation>Время приёма</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Позывной</translation>
    </message>
    <message>
        <source>Recording url</source>
        <translation>Ссылка на запись</translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s recording url: a change of it is not sent when you upload.</source>
        <translation>Импорт сервера не принимает ссылку на запись сеанса: её изменение не отправляется при выгрузке.</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>The server&apos;s import does not take a transmission&apos;s remarks: a change of it is not sent when you upload.</source>
        <translation>Импорт сервера не принимает примечания сеанса: их изменение не отправляется при выгрузке.</translation>
    </message>
    <message>
        <source>Transmission class</source>
        <translation>Класс сеансов</translation>
    </message>
    <message>
        <source>Group type to add</source>
        <translation>Тип добавляемой группы</translation>
    </message>
    <message>
        <source>not sent on upload</source>
        <translation>не отправляется при выгрузке</translation>
    </message>
    <message>
        <source>Select group type to add</source>
        <translation>Выберите тип группы для добавления</translation>
    </message>
</context>
<context>
    <name>TTransmissionGroupEditor</name>
    <message>
        <source>Move group up</source>
        <translation>Переместить группу вверх</translation>
    </message>
    <message>
        <source>Move group down</source>
        <translation>Переместить группу вниз</translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation>Удалить группу</translation>
    </message>
    <message>
        <source>Remove this group</source>
        <translation>Удалить эту группу</translation>
    </message>
</context>
<context>
    <name>TUndoCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <extracomment>%1: the step that is taken back, as the edit named it</extracomment>
        <translation>Отменить: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <extracomment>%1: the step that is done again, as the edit named it</extracomment>
        <translation>Повторить: %1</translation>
    </message>
</context>
<context>
    <name>TUnsentWork</name>
    <message>
        <source>line %1: %2</source>
        <extracomment>%1 is a line number of the file, %2 what is wrong there</extracomment>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid time.</source>
        <translation>«%1» — недопустимое время.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid frequency.</source>
        <translation>«%1» — недопустимая частота.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid class id.</source>
        <translation>«%1» — недопустимый ID класса.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid id.</source>
        <translation>«%1» — недопустимый ID.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid journal version.</source>
        <translation>«%1» — недопустимая версия журнала.</translation>
    </message>
    <message>
        <source>a station without an ID.</source>
        <translation>станция без ID.</translation>
    </message>
    <message>
        <source>a broadcast without an ID.</source>
        <translation>передача без ID.</translation>
    </message>
    <message>
        <source>a transmission without an ID.</source>
        <translation>сеанс без ID.</translation>
    </message>
    <message>
        <source>unknown kind of object &quot;%1&quot;.</source>
        <extracomment>%1 is a kind of object as the file names it</extracomment>
        <translation>неизвестный вид объекта «%1».</translation>
    </message>
    <message>
        <source>a deletion of an object the server never knew.</source>
        <translation>удаление объекта, неизвестного серверу.</translation>
    </message>
    <message>
        <source>%1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: встречается дважды.</translation>
    </message>
    <message>
        <source>the deletion of %1 is listed twice.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: удаление указано дважды.</translation>
    </message>
    <message>
        <source>the changes of %1 are listed twice.</source>
        <translation>%1: изменения указаны дважды.</translation>
    </message>
    <message>
        <source>%1 is both changed and deleted.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: объект одновременно изменён и удалён.</translation>
    </message>
    <message>
        <source>This is not a readable journal: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation>Не удаётся прочитать журнал: %1</translation>
    </message>
    <message>
        <source>this is not a journal of unsent work.</source>
        <translation>это не журнал неотправленной работы.</translation>
    </message>
    <message>
        <source>the journal was written by a newer version of the program (format %1).</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation>журнал записан более новой версией программы (формат %1).</translation>
    </message>
    <message>
        <source>unknown journal format %1.</source>
        <extracomment>%1 is the number of the journal&apos;s format</extracomment>
        <translation>неизвестный формат журнала %1.</translation>
    </message>
    <message>
        <source>changes of a transmission class, which this program never makes.</source>
        <translation>изменения класса сеансов, которых эта программа никогда не вносит.</translation>
    </message>
    <message>
        <source>an object without an id.</source>
        <translation>объект без ID.</translation>
    </message>
    <message>
        <source>unknown kind of entry &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation>неизвестный вид записи «%1».</translation>
    </message>
    <message>
        <source>the changes of %1 are missing.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: отсутствуют изменения.</translation>
    </message>
    <message>
        <source>a deleted mark without a server id.</source>
        <translation>отметка удаления без серверного ID.</translation>
    </message>
    <message>
        <source>This is not a readable transaction document: %1</source>
        <extracomment>%1 is the XML parser&apos;s own (English) words</extracomment>
        <translation>Не удаётся прочитать документ транзакции: %1</translation>
    </message>
    <message>
        <source>this is not a transaction document (its root is not &quot;morvek-transaction&quot;).</source>
        <translation>это не документ транзакции (его корневой элемент не «morvek-transaction»).</translation>
    </message>
    <message>
        <source>unknown element &quot;%1&quot;.</source>
        <extracomment>%1 is an element&apos;s name in the file</extracomment>
        <translation>неизвестный элемент «%1».</translation>
    </message>
    <message>
        <source>%1 cannot be placed: the server no longer has it, or what it belongs to.</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: не удаётся разместить — на сервере больше нет этого объекта или того, к чему он относится.</translation>
    </message>
    <message>
        <source>a new broadcast: its station %1 is not there</source>
        <extracomment>%1 is a station&apos;s id</extracomment>
        <translation>новая передача: нет её станции %1</translation>
    </message>
    <message>
        <source>a new transmission: its broadcast %1 is not there</source>
        <extracomment>%1 is a broadcast&apos;s id</extracomment>
        <translation>новый сеанс: нет его передачи %1</translation>
    </message>
    <message>
        <source>a new transmission: no transmission class is loaded</source>
        <translation>новый сеанс: не загружен ни один класс сеансов</translation>
    </message>
    <message>
        <source>%1: the server no longer has it</source>
        <extracomment>%1 names an object: &quot;station 12&quot;</extracomment>
        <translation>%1: на сервере этого объекта больше нет</translation>
    </message>
</context>
<context>
    <name>TUnsentWorkKeeper</name>
    <message>
        <source>Save transaction as</source>
        <translation>Сохранить транзакцию как</translation>
    </message>
    <message>
        <source>Open transaction</source>
        <translation>Открыть транзакцию</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) were kept without the server&apos;s values they were made against: what other editors changed since cannot be checked</source>
        <translation>
            <numerusform>%n изменение сохранено без серверных значений, от которых оно сделано: что с тех пор изменили другие редакторы, проверить нельзя</numerusform>
            <numerusform>%n изменения сохранены без серверных значений, от которых они сделаны: что с тех пор изменили другие редакторы, проверить нельзя</numerusform>
            <numerusform>%n изменений сохранено без серверных значений, от которых они сделаны: что с тех пор изменили другие редакторы, проверить нельзя</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from %3 were kept.</source>
        <translation>
            <numerusform>Сохранено %n неотправленное изменение для %1 (пользователь %2) от %3.</numerusform>
            <numerusform>Сохранены %n неотправленных изменения для %1 (пользователь %2) от %3.</numerusform>
            <numerusform>Сохранено %n неотправленных изменений для %1 (пользователь %2) от %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes</source>
        <translation>Неотправленные изменения</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Save to file…</source>
        <translation>Сохранить в файл…</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Отбросить</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Решить позже</translation>
    </message>
    <message>
        <source>Save the unsent changes as</source>
        <translation>Сохранить неотправленные изменения как</translation>
    </message>
    <message>
        <source>The unsent changes were kept; they will be offered again.</source>
        <translation>Неотправленные изменения сохранены; они будут предложены снова.</translation>
    </message>
    <message>
        <source>Could not save the transaction to &apos;%1&apos;: %2</source>
        <translation>Не удалось сохранить транзакцию в «%1»: %2</translation>
    </message>
    <message>
        <source>The transaction was saved to %1.</source>
        <translation>Транзакция сохранена: %1.</translation>
    </message>
    <message>
        <source>Could not read &apos;%1&apos;: %2</source>
        <translation>Не удалось прочитать «%1»: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be opened as a transaction: %2</source>
        <translation>Файл «%1» нельзя открыть как транзакцию: %2</translation>
    </message>
    <message>
        <source>The transaction of %1 will be applied after you connect.</source>
        <translation>Транзакция из файла %1 будет применена после подключения.</translation>
    </message>
    <message>
        <source>Could not apply the transaction of %1: %2</source>
        <translation>Не удалось применить транзакцию из файла %1: %2</translation>
    </message>
    <message>
        <source>Could not apply the unsent changes: %1</source>
        <translation>Не удалось применить неотправленные изменения: %1</translation>
    </message>
    <message numerus="yes">
        <source>Applied the transaction of %1 (%n change(s)).</source>
        <translation>
            <numerusform>Применена транзакция из файла %1 (%n изменение).</numerusform>
            <numerusform>Применена транзакция из файла %1 (%n изменения).</numerusform>
            <numerusform>Применена транзакция из файла %1 (%n изменений).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Applied the unsent changes (%n change(s)).</source>
        <translation>
            <numerusform>Применены неотправленные изменения (%n изменение).</numerusform>
            <numerusform>Применены неотправленные изменения (%n изменения).</numerusform>
            <numerusform>Применены неотправленные изменения (%n изменений).</numerusform>
        </translation>
    </message>
    <message>
        <source>Applied the transaction of %1, except:</source>
        <translation>Транзакция из файла %1 применена, кроме следующего:</translation>
    </message>
    <message>
        <source>Applied the unsent changes, except:</source>
        <translation>Неотправленные изменения применены, кроме следующего:</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 from an earlier run were kept.</source>
        <extracomment>%1: the server, %2: the user</extracomment>
        <translation>
            <numerusform>Сохранено %n неотправленное изменение для %1 (пользователь %2) от прежнего запуска программы.</numerusform>
            <numerusform>Сохранены %n неотправленных изменения для %1 (пользователь %2) от прежнего запуска программы.</numerusform>
            <numerusform>Сохранено %n неотправленных изменений для %1 (пользователь %2) от прежнего запуска программы.</numerusform>
        </translation>
    </message>
    <message>
        <source>The unsent changes will be restored after you connect.</source>
        <translation>Неотправленные изменения будут восстановлены после подключения.</translation>
    </message>
    <message>
        <source>The unsent changes were saved to %1.</source>
        <translation>Неотправленные изменения сохранены: %1.</translation>
    </message>
    <message>
        <source>Could not save the unsent changes to &apos;%1&apos;: %2 They will be restored after you connect.</source>
        <translation>Не удалось сохранить неотправленные изменения в «%1»: %2 Они будут восстановлены после подключения.</translation>
    </message>
    <message>
        <source>The journal of unsent changes could not be read (%1). It was kept as %2.</source>
        <translation>Не удалось прочитать журнал неотправленных изменений (%1). Он сохранён как %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n unsent change(s) to %1 as %2 are kept by another Morvek Editor that is running (%3). They are not offered here; close that editor to have them offered.</source>
        <translation>
            <numerusform>%n неотправленное изменение для %1 (пользователь %2) хранит другой запущенный Morvek Editor (%3). Здесь оно не предлагается; чтобы оно было предложено, закройте тот редактор.</numerusform>
            <numerusform>%n неотправленных изменения для %1 (пользователь %2) хранит другой запущенный Morvek Editor (%3). Здесь они не предлагаются; чтобы они были предложены, закройте тот редактор.</numerusform>
            <numerusform>%n неотправленных изменений для %1 (пользователь %2) хранит другой запущенный Morvek Editor (%3). Здесь они не предлагаются; чтобы они были предложены, закройте тот редактор.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsent changes are kept by another Morvek Editor that is running (%1). They are not offered here; close that editor to have them offered.</source>
        <extracomment>%1: the journal&apos;s file</extracomment>
        <translation>Неотправленные изменения хранит другой запущенный Morvek Editor (%1). Здесь они не предлагаются; чтобы они были предложены, закройте тот редактор.</translation>
    </message>
</context>
<context>
    <name>TxmlDocument</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Не удаётся открыть файл «%1»</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="UTF-8"?>
<!-- "Oceny ucznia": the descriptive grades of one student, in a framed table. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="wspolne.xsl"/>
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/raport">
    <xsl:variable name="z" select="zmienne"/>
    <html lang="pl">
      <head><title>Oceny opisowe ucznia</title><xsl:call-template name="styl"/></head>
      <body>
        <xsl:call-template name="naglowek">
          <xsl:with-param name="tytul" select="concat('Oceny opisowe: ', $z/uczen)"/>
          <xsl:with-param name="podtytul" select="concat('Jednostka: ', $z/jednostka, ', klasa: ', $z/klasa)"/>
        </xsl:call-template>
        <table class="dane">
          <tr><th style="width: 30%">Przedmiot</th><th>Ocena</th></tr>
          <xsl:for-each select="tabela[@powiazanie = 'frxDB']/wiersz">
            <tr><td><xsl:value-of select="przedmiot"/></td><td class="ocena"><xsl:value-of select="ocena"/></td></tr>
          </xsl:for-each>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>

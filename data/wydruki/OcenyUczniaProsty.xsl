<?xml version="1.0" encoding="UTF-8"?>
<!-- "Oceny ucznia", simple print: headings and text, no frames or shading. -->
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
        <xsl:for-each select="tabela[@powiazanie = 'frxDB']/wiersz">
          <p style="page-break-inside: avoid"><b><xsl:value-of select="przedmiot"/></b><br/>
            <span class="ocena" style="white-space: pre-wrap"><xsl:value-of select="ocena"/></span></p>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
